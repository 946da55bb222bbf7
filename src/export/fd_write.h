// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole buffer to a file descriptor, through interrupted and partial writes.
#pragma once

#include <string_view>

namespace zelkor {

// Writes every byte of `bytes` to `fd`: retries after a signal, goes on after a partial write
// and waits for room when the descriptor was left non-blocking. Returns 0, or the errno of
// the write that failed: write_all(1, "A\n") == 0; write_all(fd_of_dev_full, "A") == ENOSPC.
int write_all(int fd, std::string_view bytes);

// Clears O_NONBLOCK on `fd` and leaves every other flag as it was. Returns 0, or the errno of
// the fcntl that failed: a descriptor whose flags cannot be read is left alone.
int make_blocking(int fd);

}  // namespace zelkor
