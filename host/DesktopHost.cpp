#include "host/DesktopHost.h"

#include "engine/app/HostMethods.h"
#include "host/hostMethodTable.h"
#include "host/oneLine.h"
#include "host/webAddress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Result codes of a post, as the game reads them.
const int postDone = 0;
const int postFailed = 1;

int serviceNumber(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    try {
        return std::stoi(args[0]);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

bool DesktopHost::hasMethod(const std::string& name) {
    const auto& table = hostMethodTable();
    return std::any_of(table.begin(), table.end(),
                       [&](const HostMethodEntry& method) { return name == method.name; });
}

void DesktopHost::logToStandardError(const std::string& line) {
    std::cerr << line << std::endl;
}

DesktopHost::DesktopHost(Settings settings, LogSink log)
    : settings_(std::move(settings)), log_(std::move(log)) {
    for (const HostMethodEntry& method : hostMethodTable()) {
        std::string name = method.name;
        const auto& missing = settings_.missingMethods;
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
        engine::HostMethods::add(method.className, name, method.signature,
                                 [this, name](const std::vector<std::string>& args) { return call(name, args); });
        registered_.push_back(name);
    }
}

DesktopHost::~DesktopHost() {
    // Browser launches still running are left to finish on their own: some openers wait for
    // the browser, and quitting must not.
    for (const std::string& name : registered_) engine::HostMethods::remove(name);
}

std::string DesktopHost::call(const std::string& name, const std::vector<std::string>& args) {
    logCall(name, args);
    if (name == "openUrl" && !args.empty()) openUrl(args[0]);
    if (name == "isAvailable") return shareAvailable(serviceNumber(args)) ? "1" : "0";
    if (name == "post" || name == "postWithImage") post(args);
    return "";
}

void DesktopHost::beginFrame() {
    std::vector<int> results;
    results.swap(pendingResults_);
    for (int result : results) engine::HostMethods::callBack("SocialShare.onResult", result);
    std::erase_if(openers_, [](pid_t opener) { return waitpid(opener, nullptr, WNOHANG) != 0; });
}

void DesktopHost::logCall(const std::string& name, const std::vector<std::string>& args) {
    log_(hostCallLine(name, args));
}

bool DesktopHost::shareAvailable(int service) const {
    return service == 0 && !settings_.noShare;
}

bool DesktopHost::openUrl(const std::string& url) {
    if (settings_.headless) return true;
    if (!isWebAddress(url)) {
        std::cerr << "numberplace: not opening \"" << oneLine(url) << "\": only http and https addresses open"
                  << std::endl;
        return false;
    }
    // Started directly, never through a shell, so no character of the address is special.
    char program[] = "xdg-open";
    std::string address = url;
    char* argv[] = {program, address.data(), nullptr};
    pid_t opener = 0;
    int error = posix_spawnp(&opener, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::cerr << "numberplace: cannot start xdg-open: " << std::strerror(error) << std::endl;
        return false;
    }
    openers_.push_back(opener);
    return true;
}

void DesktopHost::post(const std::vector<std::string>& args) {
    int service = serviceNumber(args);
    if (!shareAvailable(service) || args.size() < 2) {
        pendingResults_.push_back(postFailed);
        return;
    }
    pendingResults_.push_back(openUrl(composePageAddress(service, args[1])) ? postDone : postFailed);
}
