#pragma once
// A fresh, empty folder for the running test under the system's temporary
// one, named after the test (and the run's seed, so parallel runs keep
// apart); the test removes it when it is done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path scratchFolder(const std::string& prefix) {
    const auto* unit = ::testing::UnitTest::GetInstance();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      (prefix + "-" + std::to_string(unit->random_seed()) + "-" +
                                       unit->current_test_info()->test_suite_name() + "-" +
                                       unit->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
