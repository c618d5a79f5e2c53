// The small MSAA values a screen reader's calls take and give: a child's VARIANT and a BSTR taken over.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace kisera::test {

// The VARIANT that names child `id` (CHILDID_SELF for the object itself).
inline VARIANT child(long id)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The text of a BSTR the caller was given, which it frees.
inline std::wstring take(BSTR text)
{
    std::wstring out = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

} // namespace kisera::test
