// A Save's new file takes the old one's extended attributes, its ACL among them.
#pragma once

// Gives the file open at to exactly the extended attributes of the one open at from, removing
// any the other lacks; false when the process may not read or set one of them.
bool CopyExtendedAttributes(int from, int to);
