/*
 * Holds an abstract Unix socket named after an X display in :50..:59 and accepts one client
 * without ever reading from it or answering it.
 */
#include "support/silent_display.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

SilentDisplay::SilentDisplay() {
    for (int n = 50; n < 60 && number < 0; ++n) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A socket that cannot be made ends the search with number still -1, so Ready is false.
        if (fd < 0) return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path[0] stays 0 from the zeroed address, which makes the name abstract; the name is
        // written after that byte.
        const int length = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "/tmp/.X11-unix/X%d", n);
        // The length counts the leading 0 and the name but no terminator.
        const socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
        // bind fails when another process holds the name, and the next number is then tried.
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fd, 4) == 0) {
            listening = fd;
            number = n;
        } else {
            close(fd);
        }
    }
}

SilentDisplay::~SilentDisplay() {
    if (client >= 0) close(client);
    if (listening >= 0) close(listening);
}

bool SilentDisplay::WaitForStuckClient(int milliseconds) {
    pollfd waiting{listening, POLLIN, 0};
    if (poll(&waiting, 1, milliseconds) != 1) return false;
    client = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    pollfd request{client, POLLIN, 0};
    // Each wait may take the full timeout. The accepted client stays open until the destructor.
    return poll(&request, 1, milliseconds) == 1;
}
