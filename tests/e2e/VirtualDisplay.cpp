#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <string>

extern char** environ;

VirtualDisplay::VirtualDisplay(const std::string& size)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    // Xvfb picks a free display number itself and writes it to descriptor 3.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 3);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string geometry = size + "x24";
    char program[] = "Xvfb", displayFd[] = "-displayfd", three[] = "3", screen[] = "-screen", zero[] = "0",
         noTcp[] = "-nolisten", tcp[] = "tcp";
    char* argv[] = {program, displayFd, three, screen, zero, geometry.data(), noTcp, tcp, nullptr};
    int error = posix_spawnp(&server_, program, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    close(pipeEnds[1]);
    if (error != 0) {
        server_ = -1;
        close(pipeEnds[0]);
        return;
    }
    std::string number;
    pollfd ready = {pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (!number.empty() && c == '\n')
        name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_ <= 0)
        return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}
