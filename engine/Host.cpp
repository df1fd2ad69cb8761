/*
 * Keeps a table of host functions under a text key built from class path, name and signature, and
 * one process-wide pointer to the host interface in use. A caller first looks a method up, which
 * fills in the key, then passes that info to one of the call methods. Calls are traced and counted
 * by bare method name.
 */
#include "engine/Host.h"

#include "engine/Log.h"

namespace engine {

namespace {

HostMethods* g_hostMethods = nullptr;

std::string makeKey(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath + "." + name + " " + signature;
}

// The method name inside a "classPath.name signature" key.
std::string nameOfKey(const std::string& key) {
    // The last space ends the name, and the search for the dot runs backwards from there, so dots
    // in the class path are skipped: "a.b.C.run ()V" gives "run".
    size_t space = key.rfind(' ');
    if (space == std::string::npos) space = key.size();
    size_t dot = key.rfind('.', space);
    size_t begin = dot == std::string::npos ? 0 : dot + 1;
    return key.substr(begin, space - begin);
}

}  // namespace

HostMethods* HostMethods::get() {
    return g_hostMethods;
}

void HostMethods::set(HostMethods* methods) {
    g_hostMethods = methods;
}

void HostMethodTable::add(const std::string& classPath, const std::string& name, const std::string& signature,
                          std::function<void()> fn) {
    methods_[makeKey(classPath, name, signature)] = std::move(fn);
}

bool HostMethodTable::getStaticMethodInfo(HostMethodInfo& info, const char* classPath, const char* methodName,
                                          const char* signature) {
    // A null argument becomes an empty string, since std::string must not be built from null. On a
    // miss info is left unchanged.
    std::string key = makeKey(classPath ? classPath : "", methodName ? methodName : "", signature ? signature : "");
    if (methods_.count(key) == 0) {
        trace("host-missing %s", methodName ? methodName : "");
        return false;
    }
    info.key = std::move(key);
    return true;
}

void HostMethodTable::callStaticVoidMethod(const HostMethodInfo& info) {
    auto it = methods_.find(info.key);
    if (it == methods_.end()) return;
    std::string name = nameOfKey(info.key);
    trace("host %s", name.c_str());
    // Methods of the same name in different classes share one count. It rises before the function
    // runs, and also when the registered function is empty.
    ++calls_[name];
    if (it->second) it->second();
}

// Registered functions take no argument, so the value is dropped and does not reach the trace.
void HostMethodTable::callStaticVoidMethodBool(const HostMethodInfo& info, bool /*arg*/) {
    callStaticVoidMethod(info);
}

bool HostMethodTable::callStaticBooleanMethod(const HostMethodInfo& info) {
    // No desktop host method answers with a boolean: record the call, answer false.
    if (methods_.count(info.key) == 0) return false;
    std::string name = nameOfKey(info.key);
    trace("host %s", name.c_str());
    ++calls_[name];
    return false;
}

int HostMethodTable::callCount(const std::string& name) const {
    auto it = calls_.find(name);
    return it == calls_.end() ? 0 : it->second;
}

}  // namespace engine
