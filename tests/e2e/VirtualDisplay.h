#pragma once

#include <sys/types.h>
#include <string>

// A private X server (Xvfb) for running the program in a real window with no screen attached.
class VirtualDisplay {
public:
    // Starts the server with one screen of `size` ("WIDTHxHEIGHT"); isRunning() is false when
    // Xvfb is missing or did not come up.
    explicit VirtualDisplay(const std::string& size = "1024x1280");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isRunning() const { return !name_.empty(); }
    // The DISPLAY value, such as ":3".
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};
