// A window as screen readers see it through Microsoft Active Accessibility: the window and the controls drawn on it.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kisera {

// The object a window hands out for WM_GETOBJECT (OBJID_CLIENT). Child 0 (CHILDID_SELF) is the
// window's client area itself; its controls without a window of their own are simple elements
// numbered from 1; a control with a window of its own is that window's object. Every answer is
// asked of the window's code at the moment of the call, on the window's thread (COM brings a
// screen reader's calls to it through the message loop). After disconnect() (the window is
// being destroyed) every call answers that the object is gone.
class AccessibleObject final : public IAccessible {
public:
    struct Element {
        long role = ROLE_SYSTEM_CLIENT;
        std::function<std::wstring()> name;
        std::function<std::wstring()> description; // none: no description
        std::function<RECT()> place;               // in the client area's pixels
        std::function<long()> state;               // STATE_SYSTEM_* flags
        std::function<void()> press;               // the default action; none: no action
        HWND window = nullptr;                     // a control with a window of its own
    };
    // Which child has the keyboard focus: 0 the window itself, none when the focus is elsewhere.
    using Focus = std::function<std::optional<long>()>;

    // Made with one reference, the window's.
    AccessibleObject(HWND window, Element self, std::function<std::vector<Element>()> children, Focus focus);
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    // The answer to WM_GETOBJECT with these parameters: the object for OBJID_CLIENT, else the
    // system's own (DefWindowProc).
    LRESULT answer(UINT message, WPARAM wParam, LPARAM lParam);
    // The window is going: later calls fail, and the window's reference is given up.
    void disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: no type information (screen readers call IAccessible directly)
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override;

private:
    ~AccessibleObject() = default;
    // The element `child` names (CHILDID_SELF: the window), or none.
    std::optional<Element> element(const VARIANT& child) const;
    static HRESULT text(const std::function<std::wstring()>& of, BSTR* out);
    static IDispatch* objectOf(HWND window, long id);

    ULONG references_ = 1;
    HWND window_;
    Element self_;
    std::function<std::vector<Element>()> children_;
    Focus focus_;
};

} // namespace kisera
