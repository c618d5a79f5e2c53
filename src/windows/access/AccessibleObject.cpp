// A window as screen readers see it through Microsoft Active Accessibility.
#include "access/AccessibleObject.h"

#include "Texts.h"
#include "WideText.h"

#include <utility>

namespace kisera {

namespace {

// The IAccessible getters fall back to this once disconnect() has cleared window_, so a screen
// reader that still holds a reference gets a failure instead of reaching into a destroyed window.
constexpr HRESULT Gone = RPC_E_DISCONNECTED;

// The type tag is tested first because lVal shares its storage with the VARIANT's other members
// and means nothing unless vt is VT_I4.
bool isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

void setChild(VARIANT* out, long id)
{
    out->vt = VT_I4;
    out->lVal = id;
}

} // namespace

// While window_ is set, children_ and focus_ are called without a test for emptiness, so both must
// be real functions; an empty std::function would throw.
AccessibleObject::AccessibleObject(HWND window, Element self, std::function<std::vector<Element>()> children,
                                   Focus focus)
    : window_(window), self_(std::move(self)), children_(std::move(children)), focus_(std::move(focus))
{
}

LRESULT AccessibleObject::answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Object ids are 32-bit and OBJID_CLIENT is negative, so lParam is cut to a long before
    // comparing; the match then holds however the upper half of a 64-bit lParam was filled.
    if (window_ != nullptr && static_cast<long>(lParam) == OBJID_CLIENT)
        return ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(this));
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

void AccessibleObject::disconnect()
{
    window_ = nullptr;
    // Dropping the functions also frees whatever they captured, even if a client keeps this object
    // alive long afterwards.
    self_ = {};
    children_ = nullptr;
    focus_ = nullptr;
    // This has to come last: if no client holds a reference, it deletes the object.
    Release();
}

// Returns a copy, so the result stays valid whatever happens to the list later. None has two
// causes, which callers tell apart by window_: null means the window is gone, otherwise the child
// number was bad.
std::optional<AccessibleObject::Element> AccessibleObject::element(const VARIANT& child) const
{
    if (window_ == nullptr || child.vt != VT_I4)
        return std::nullopt;
    if (child.lVal == CHILDID_SELF)
        return self_;
    const std::vector<Element> children = children_();
    // With 4 children, 4 gives children[3], while 5 and -1 give none. The lower bound is tested
    // first, so a negative number is never cast to an unsigned one.
    if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > children.size())
        return std::nullopt;
    return children[static_cast<std::size_t>(child.lVal) - 1];
}

// A missing function and an empty string both give S_FALSE with a null string. Otherwise the
// caller receives a newly allocated BSTR and must free it.
HRESULT AccessibleObject::text(const std::function<std::wstring()>& of, BSTR* out)
{
    *out = nullptr;
    if (!of)
        return S_FALSE;
    const std::wstring said = of();
    if (said.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(said.data(), static_cast<UINT>(said.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The pointer returned carries a reference that passes to the caller; null means the system could
// supply no object.
IDispatch* AccessibleObject::objectOf(HWND window, long id)
{
    IDispatch* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(id), IID_IDispatch,
                                            reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// ---- IUnknown and IDispatch

HRESULT AccessibleObject::QueryInterface(REFIID id, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves all
    // three ids.
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef()
{
    return ++references_;
}

ULONG AccessibleObject::Release()
{
    // The count is kept in a local because references_ can't be read after the delete. It is a
    // plain number, not an atomic one, so it relies on calls arriving on the window's thread.
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// ---- IAccessible

HRESULT AccessibleObject::get_accParent(IDispatch** parent)
{
    if (window_ == nullptr)
        return Gone;
    // The window's frame (its caption and borders), as the system's own objects have it.
    *parent = objectOf(window_, OBJID_WINDOW);
    return *parent != nullptr ? S_OK : S_FALSE;
}

HRESULT AccessibleObject::get_accChildCount(long* count)
{
    if (window_ == nullptr)
        return Gone;
    *count = static_cast<long>(children_().size());
    return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object)
{
    *object = nullptr;
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    // The window itself gets S_FALSE even if its own element carries a handle, since the caller
    // already holds that object.
    if (isSelf(child) || found->window == nullptr)
        return S_FALSE; // a simple element: asked of this object by its number
    *object = objectOf(found->window, OBJID_CLIENT);
    return *object != nullptr ? S_OK : S_FALSE;
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    return text(found->name, name);
}

HRESULT AccessibleObject::get_accValue(VARIANT, BSTR* value)
{
    *value = nullptr;
    return window_ == nullptr ? Gone : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    return text(found->description, description);
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    // setChild serves here only to write a VT_I4; the number is a role, not a child id.
    setChild(role, found->role);
    return S_OK;
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    // An element without a state function reports 0, meaning no flags set.
    setChild(state, found->state ? found->state() : 0);
    return S_OK;
}

HRESULT AccessibleObject::get_accHelp(VARIANT, BSTR* help)
{
    *help = nullptr;
    return window_ == nullptr ? Gone : S_FALSE;
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, long* topic)
{
    *file = nullptr;
    *topic = 0;
    return window_ == nullptr ? Gone : S_FALSE;
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    *shortcut = nullptr;
    return window_ == nullptr ? Gone : S_FALSE;
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focused)
{
    if (window_ == nullptr)
        return Gone;
    const auto at = focus_();
    if (!at) {
        focused->vt = VT_EMPTY;
        return S_FALSE;
    }
    VARIANT child;
    setChild(&child, *at);
    // A control with its own window is reported as that window's object, a drawn one by its
    // number.
    if (const auto e = element(child); e && e->window != nullptr) {
        focused->vt = VT_DISPATCH;
        focused->pdispVal = objectOf(e->window, OBJID_CLIENT);
        return focused->pdispVal != nullptr ? S_OK : S_FALSE;
    }
    setChild(focused, *at);
    return S_OK;
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selected)
{
    selected->vt = VT_EMPTY;
    return window_ == nullptr ? Gone : S_FALSE;
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    // The empty function makes text() answer S_FALSE with a null string: no default action.
    if (!found->press)
        return text({}, action);
    return text([] { return WideText::fromUtf8(text::PressAction); }, action);
}

HRESULT AccessibleObject::accSelect(long, VARIANT)
{
    return window_ == nullptr ? Gone : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    RECT place{};
    if (found->place)
        place = found->place();
    else
        ::GetClientRect(window_, &place);
    // Only the corner needs converting, since the size is the same in both systems. With the
    // client area's origin at (200, 150) on screen, a place from (10, 20) to (110, 50) gives left
    // 210, top 170, width 100, height 30.
    POINT corner{place.left, place.top};
    ::ClientToScreen(window_, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    end->vt = VT_EMPTY;
    if (window_ == nullptr)
        return Gone;
    if (start.vt != VT_I4)
        return E_INVALIDARG;
    const long count = static_cast<long>(children_().size());
    // 0 stands for no target and fails the range test below. With 4 children, next from 4 gives 5
    // and previous from 1 gives 0, so both end in S_FALSE; so does first child in an empty window.
    long to = 0;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
        to = start.lVal == CHILDID_SELF ? 1 : 0;
        break;
    case NAVDIR_LASTCHILD:
        to = start.lVal == CHILDID_SELF ? count : 0;
        break;
    case NAVDIR_NEXT:
        to = start.lVal == CHILDID_SELF ? 0 : start.lVal + 1;
        break;
    case NAVDIR_PREVIOUS:
        to = start.lVal == CHILDID_SELF ? 0 : start.lVal - 1;
        break;
    default:
        return DISP_E_MEMBERNOTFOUND; // the spatial directions: left to the system's objects
    }
    if (to < 1 || to > count)
        return S_FALSE;
    setChild(end, to);
    return S_OK;
}

HRESULT AccessibleObject::accHitTest(long left, long top, VARIANT* child)
{
    child->vt = VT_EMPTY;
    if (window_ == nullptr)
        return Gone;
    POINT at{left, top};
    ::ScreenToClient(window_, &at);
    RECT client;
    ::GetClientRect(window_, &client);
    if (!::PtInRect(&client, at))
        return S_FALSE;
    // Both passes below search this one list, so the number the first returns still indexes it
    // correctly.
    const std::vector<Element> children = children_();
    const auto hit = [&](bool windowed) {
        // The topmost first: controls with a window of their own stand above those drawn on the
        // window, which are listed from the bottom of the stack up.
        for (std::size_t i = children.size(); i-- > 0;) {
            const Element& e = children[i];
            // Elements without a place can't be hit and invisible ones are passed over; one
            // without a state function counts as visible.
            if ((e.window != nullptr) != windowed || !e.place || (e.state && (e.state() & STATE_SYSTEM_INVISIBLE)))
                continue;
            const RECT place = e.place();
            if (::PtInRect(&place, at))
                return static_cast<long>(i + 1);
        }
        return long{CHILDID_SELF};
    };
    const long found = hit(true);
    if (found != CHILDID_SELF) {
        child->vt = VT_DISPATCH; // an object of its own
        child->pdispVal = objectOf(children[static_cast<std::size_t>(found) - 1].window, OBJID_CLIENT);
        return child->pdispVal != nullptr ? S_OK : S_FALSE;
    }
    // If no drawn control lies under the point, this gives CHILDID_SELF, the window's own
    // background.
    setChild(child, hit(false));
    return S_OK;
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child)
{
    const auto found = element(child);
    if (!found)
        return window_ == nullptr ? Gone : E_INVALIDARG;
    // A hidden control answers as if it had no action, so a screen reader can't press what isn't
    // on show.
    if (!found->press || (found->state && (found->state() & STATE_SYSTEM_INVISIBLE)))
        return DISP_E_MEMBERNOTFOUND;
    // The function runs from the copy in found, and no member is touched afterwards, so a press
    // that leads to disconnect() does not pull it away mid-call.
    found->press();
    return S_OK;
}

HRESULT AccessibleObject::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT AccessibleObject::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

} // namespace kisera
