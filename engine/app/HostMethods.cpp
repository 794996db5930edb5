#include "engine/app/HostMethods.h"

#include "engine/core/Director.h"

#include <map>
#include <mutex>
#include <tuple>

namespace engine {

namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>;

std::map<MethodKey, HostMethods::Method>& methods()
{
    static std::map<MethodKey, HostMethods::Method> registry;
    return registry;
}

// Callbacks may be set on the main thread while the host reports from another one.
std::mutex callbackMutex;

std::map<std::string, HostMethods::Callback>& callbacks()
{
    static std::map<std::string, HostMethods::Callback> registry;
    return registry;
}

void runCallback(const std::string& name, int value)
{
    HostMethods::Callback handler;
    {
        std::lock_guard lock(callbackMutex);
        auto found = callbacks().find(name);
        if (found == callbacks().end() || !found->second)
            return;
        handler = found->second;
    }
    handler(value);
}

}  // namespace

void HostMethods::add(const std::string& className, const std::string& name, const std::string& signature,
                      Method method)
{
    methods()[{className, name, signature}] = std::move(method);
}

const HostMethods::Method* HostMethods::find(const std::string& className, const std::string& name,
                                             const std::string& signature)
{
    auto found = methods().find({className, name, signature});
    return found == methods().end() || !found->second ? nullptr : &found->second;
}

void HostMethods::remove(const std::string& name)
{
    std::erase_if(methods(), [&name](const auto& entry) { return std::get<1>(entry.first) == name; });
}

void HostMethods::removeAll() { methods().clear(); }

void HostMethods::setCallback(const std::string& name, Callback handler)
{
    std::lock_guard lock(callbackMutex);
    callbacks()[name] = std::move(handler);
}

void HostMethods::callBack(const std::string& name, int value)
{
    Director* director = Director::getInstance();
    if (director->isMainThread()) {
        runCallback(name, value);
        return;
    }
    director->runOnMainThread([name, value] { runCallback(name, value); });
}

void HostMethods::removeAllCallbacks()
{
    std::lock_guard lock(callbackMutex);
    callbacks().clear();
}

}  // namespace engine
