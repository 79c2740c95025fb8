// What the document opener is given.
#pragma once

#include <optional>
#include <string>

// A web address (it has a scheme) is returned unchanged. Anything else is a
// local document: its absolute path, made from the working directory when
// relative, as a file address with every byte outside the unreserved set
// and '/' percent-encoded ("file:///home/a%20b/help.html"); a Windows
// drive keeps its colon ("file:///C:/Program%20Files/help.html"). Paths are
// UTF-8.
std::string DocumentAddress(const std::string& target, const std::string& workingDirectory);

// What OpenURL hands to the opener: the address of target, resolved in the
// current working directory. Nothing, and a report naming it, for a local
// document that is not there: a browser would only show an error page.
std::optional<std::string> OpenerArgument(const std::string& target);
