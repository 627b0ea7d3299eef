// libcurl, opened when the first request is made rather than before main (it brings some twenty
// libraries: TLS, HTTP/2, IDN, SSH, LDAP, Kerberos). The engine and the game call libcurl's own
// functions as declared in <curl/curl.h>; CurlLibrary.cpp defines each of them and forwards it to
// the library once it is open. A call with the library missing fails as libcurl fails: an error
// code or a null handle, with one log line.
#pragma once

namespace engine {

class LazyLibrary;

class CurlLibrary {
public:
    static LazyLibrary& library();
};

}  // namespace engine
