// UTF-8, the program's own text, to and from UTF-16, the text of the Windows API's W calls.
#pragma once

#include <string>
#include <string_view>

namespace kisera {

class WideText {
public:
    // An ill-formed sequence becomes U+FFFD either way.
    static std::wstring fromUtf8(std::string_view utf8);
    static std::string toUtf8(std::wstring_view wide);
};

} // namespace kisera
