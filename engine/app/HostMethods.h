#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Stands in for the platform's native-to-host call interface. The host registers static
// methods by class, name and signature; the game finds and calls them with plain strings.
// The host reports results back through named callbacks that run the game's handler on the
// main thread.
class HostMethods {
public:
    using Method = std::function<std::string(const std::vector<std::string>&)>;
    using Callback = std::function<void(int)>;

    static void add(const std::string& className, const std::string& name, const std::string& signature, Method method);
    // The method, or null when the host lacks it.
    static const Method* find(const std::string& className, const std::string& name, const std::string& signature);
    // Removes every method of that name (in any class).
    static void remove(const std::string& name);
    static void removeAll();

    static void setCallback(const std::string& name, Callback handler);
    // Runs the handler at once on the main thread, or posts it there from another thread;
    // a call with no handler is ignored.
    static void callBack(const std::string& name, int value);
    static void removeAllCallbacks();
};

}  // namespace engine
