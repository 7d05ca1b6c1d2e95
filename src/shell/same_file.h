// Whether two names lead to one file: a link or another spelling of the name is the same file.
#pragma once

#include <string>

bool SameFile(const std::string& a, const std::string& b);
