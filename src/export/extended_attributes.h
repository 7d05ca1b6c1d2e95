// A Save's new file takes the old one's extended attributes, its ACL among them; a file
// rewritten in place keeps its capability, which the kernel removes on every write.
#pragma once

#include <vector>

// Gives the file open at to exactly the extended attributes of the one open at from, removing
// any the other lacks; false when the process may not read or set one of them.
bool CopyExtendedAttributes(int from, int to);

// The file's capability (security.capability): 0 with has false when it has none, or the errno
// of the reason it cannot be read.
int ReadFileCapability(int fd, std::vector<char>& value, bool& has);
// Sets it: 0, or the errno of the reason it cannot be.
int SetFileCapability(int fd, const std::vector<char>& value);
