#pragma once

#include <string>
#include <string_view>

// An address that carries a user name or password must not appear on a
// command line, where every local user can read it. The browser is given
// instead a page of the user's own that sends it on to the address.
namespace quillox::web {

// Whether address (UTF-8) names a user or password before its host, as in
// "http://user:password@host/".
bool CarriesCredentials(std::string_view address);

// Whether the browser may be sent on to address from a page: only the
// schemes a card's automatic access builds (http, https, ftp, telnet), never
// one that would run script in the page.
bool IsForwardable(std::string_view address);

// An HTML page that sends the browser on to address (UTF-8) at once, by a
// refresh, by script, and by a link for a browser that does neither. The
// address is escaped for each place it stands in, so no text of a card can
// end the string or the attribute it is in.
std::string ForwardingPage(std::string_view address);

// The file: address of an absolute path, every byte outside the unreserved
// characters and "/" percent-encoded.
std::string FileAddress(std::string_view path);

}  // namespace quillox::web
