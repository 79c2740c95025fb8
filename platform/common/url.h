// What the document opener is given.
#pragma once

#include <string>

// A web address (it has a scheme) is returned unchanged. Anything else is a
// local document: its absolute path, made from the working directory when
// relative, as a file address with every byte outside the unreserved set
// and '/' percent-encoded ("file:///home/a%20b/help.html").
std::string DocumentAddress(const std::string& target, const std::string& workingDirectory);
