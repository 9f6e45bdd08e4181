// The system's error numbers (errno) as Swedish texts, for the messages of
// both programs: "Kan inte öppna filen x: filen finns inte".
#pragma once

#include <string>
#include <system_error>

namespace skenbrus {

// Swedish text of the error number errnum, lower case, without a full stop;
// a number without a text of its own gives "okänt systemfel (nummer N)".
std::string SystemFeltext(int errnum);

// The same for an error code of the system or generic category; another
// category keeps its own message.
std::string SystemFeltext(const std::error_code& ec);

}  // namespace skenbrus
