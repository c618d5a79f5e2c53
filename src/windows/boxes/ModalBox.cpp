// The program's message boxes.
#include "boxes/ModalBox.h"

#include "Texts.h"
#include "WideText.h"

#include <windows.h>

namespace kisera {

void ModalBox::show(Icon icon, std::string_view text)
{
    // No owner, and task-modal: the system centres such a box on the screen and disables the
    // program's windows while it stands.
    const UINT style = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | (icon == Icon::Error ? MB_ICONERROR : 0);
    ::MessageBoxW(nullptr, WideText::fromUtf8(text).c_str(), WideText::fromUtf8(text::ApplicationTitle).c_str(),
                  style);
}

} // namespace kisera
