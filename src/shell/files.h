#pragma once
#include <string>

// True when the file can be opened for reading; never fails, never creates.
bool FileExists(const std::string& name);
