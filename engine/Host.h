#pragma once
// The platform's lookup of the host's static methods (JNI on Android, a table
// of named functions in the desktop host), behind one interface.
#include <functional>
#include <map>
#include <string>

namespace engine {

struct HostMethodInfo {
    void* env = nullptr;
    void* classID = nullptr;
    void* methodID = nullptr;
    std::string key;  // classPath.name signature, for table lookups
};

class HostMethods {
public:
    virtual ~HostMethods() = default;
    // False when the class or method is missing; nothing is left pending.
    virtual bool getStaticMethodInfo(HostMethodInfo& info, const char* classPath, const char* methodName,
                                     const char* signature) = 0;
    virtual void callStaticVoidMethod(const HostMethodInfo& info) = 0;
    virtual void callStaticVoidMethodBool(const HostMethodInfo& info, bool arg) = 0;
    virtual bool callStaticBooleanMethod(const HostMethodInfo& info) = 0;
    virtual void deleteLocalRef(const HostMethodInfo& info) = 0;

    static HostMethods* get();
    static void set(HostMethods* methods);  // not owned
};

// Desktop and headless hosts: methods registered by class path, name and
// signature. Writes "host METHOD" / "host-missing METHOD" to the trace.
class HostMethodTable : public HostMethods {
public:
    void add(const std::string& classPath, const std::string& name, const std::string& signature,
             std::function<void()> fn);
    bool getStaticMethodInfo(HostMethodInfo& info, const char* classPath, const char* methodName,
                             const char* signature) override;
    void callStaticVoidMethod(const HostMethodInfo& info) override;
    void callStaticVoidMethodBool(const HostMethodInfo& info, bool arg) override;
    bool callStaticBooleanMethod(const HostMethodInfo& info) override;
    void deleteLocalRef(const HostMethodInfo&) override {}
    int callCount(const std::string& name) const;

private:
    std::map<std::string, std::function<void()>> methods_;
    std::map<std::string, int> calls_;
};

}  // namespace engine
