// Message maps: the tables that bind window messages, commands, notifications and command-update
// requests to member functions of CCmdTarget-derived classes. Each entry records the message, the
// notification code, the id range, a signature code (how OnWndMsg or OnCmdMsg calls the handler)
// and the handler itself; a class's table ends with a link to its base class's table.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/include/AfxDefs.h"

// Builds constant tables that map messages to member functions. DECLARE_MESSAGE_MAP adds two
// accessors to a class; BEGIN_MESSAGE_MAP, the ON_ macros and END_MESSAGE_MAP generate their
// bodies around a static array of AFX_MSGMAP_ENTRY. Each entry stores its handler as an untyped
// AFX_PMSG, with nSig telling the dispatcher which signature to restore before the call. A search
// begins at the map from the virtual GetMessageMap, scans that class's entries up to the
// AfxSig_end terminator, then moves to the base class through pfnGetBaseMap.
class CCmdTarget;
class CWnd;
class CCmdUI;

#define AFX_MSG_CALL
#define afx_msg

// Common storage type for handlers of many signatures. It must be cast back to the handler's real
// type before the call, since C++ leaves a call through a mismatched member pointer type
// undefined.
typedef void (AFX_MSG_CALL CCmdTarget::*AFX_PMSG)(void);
// The same untyped form for members of CWnd, the class through which AFX_WNDFN converts
// window-message handlers.
typedef void (AFX_MSG_CALL CWnd::*AFX_PMSGW)(void);

// How a handler is called. Command-level signatures (AfxSigCmd_*, AfxSigNotify_*) are dispatched by
// OnCmdMsg; the others by CWnd::OnWndMsg, which decodes wParam and lParam for the handler.
enum AfxSig : UINT_PTR
{
    // Zero marks the end of a table, so no real signature may have this value. The later
    // enumerators count up from here, so inserting one renumbers those after it, and code holding
    // tables or dispatching them must be rebuilt together.
    AfxSig_end = 0,
    // Serves plain commands, control notifications and reflected control notifications alike; the
    // handler learns neither the id nor the code.
    AfxSigCmd_v,        // void ()
    // Used for reflected control notifications, where the child is the receiver and an id would
    // tell it nothing.
    AfxSigCmd_b,        // BOOL ()
    AfxSigCmd_RANGE,    // void (UINT nID)
    // Used for single ids as well as ranges, because the id is passed in both cases.
    AfxSigCmd_EX,       // BOOL (UINT nID)
    AfxSigCmdUI,        // void (CCmdUI*)
    AfxSigNotify_v,     // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,     // BOOL (NMHDR*, LRESULT*)
    AfxSigNotify_RANGE, // void (UINT nID, NMHDR*, LRESULT*)
    AfxSigNotify_EX,    // BOOL (UINT nID, NMHDR*, LRESULT*)
    AfxSig_l_w_l,       // LRESULT (WPARAM, LPARAM)
    // Differs from AfxSig_l_w_l in having no result, as a message posted to a thread has no sender
    // waiting for one. Its handlers are cast through CCmdTarget, so the class need not be a
    // window.
    AfxSig_v_w_l,       // void (WPARAM, LPARAM): thread messages
    AfxSig_v_v,         // void ()
    AfxSig_b_v,         // BOOL ()
    AfxSig_u_v,         // UINT ()
    AfxSig_l_v,         // LRESULT ()
    AfxSig_i_CREATE,    // int (LPCREATESTRUCT)
    AfxSig_b_CREATE,    // BOOL (LPCREATESTRUCT)
    AfxSig_v_u_ii,      // void (UINT, int, int)
    AfxSig_v_ii,        // void (int, int)
    AfxSig_v_u_pt,      // void (UINT, CPoint)
    // The wheel distance is a signed short: a backward notch puts 0xFF88 in the high word of
    // wParam, which is -120 as a short but 65416 if read as unsigned.
    AfxSig_b_u_s_pt,    // BOOL (UINT, short, CPoint)
    AfxSig_v_u_s_pt,    // void (UINT, short, CPoint)
    // For key messages these are the key or character code, the repeat count from the low word of
    // lParam, and the flags from its high word.
    AfxSig_v_u_u_u,     // void (UINT, UINT, UINT): keys
    AfxSig_v_W,         // void (CWnd*)
    AfxSig_b_D,         // BOOL (CDC*)
    AfxSig_h_D_W_u,     // HBRUSH (CDC*, CWnd*, UINT): WM_CTLCOLOR*
    // Has no CWnd* because the control being coloured is the object that receives the reflected
    // message.
    AfxSig_h_D_u,       // HBRUSH (CDC*, UINT): reflected WM_CTLCOLOR*
    AfxSig_v_u_W_b,     // void (UINT, CWnd*, BOOL): WM_ACTIVATE
    AfxSig_v_b_dw,      // void (BOOL, DWORD)
    AfxSig_i_W_u_u,     // int (CWnd*, UINT, UINT): WM_MOUSEACTIVATE
    AfxSig_b_W_u_u,     // BOOL (CWnd*, UINT, UINT): WM_SETCURSOR
    AfxSig_l_pt,        // LRESULT (CPoint)
    AfxSig_v_b_NCCALC,  // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_b_b,         // BOOL (BOOL)
    AfxSig_v_b,         // void (BOOL)
    AfxSig_v_MINMAX,    // void (MINMAXINFO*)
    AfxSig_v_POS,       // void (WINDOWPOS*)
    AfxSig_v_b_u,       // void (BOOL, UINT)
    AfxSig_v_u_u_SB,    // void (UINT, UINT, CScrollBar*)
    // Has no CScrollBar* because the scrolling control is itself the receiver.
    AfxSig_v_u_u,       // void (UINT, UINT): reflected scrolling
    AfxSig_v_i_DRAW,    // void (int, LPDRAWITEMSTRUCT)
    AfxSig_v_i_MEASURE, // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_i_i_COMPARE, // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_v_i_DELETE,  // void (int, LPDELETEITEMSTRUCT)
    AfxSig_v_DRAW,      // void (LPDRAWITEMSTRUCT): reflected
    AfxSig_v_MEASURE,   // void (LPMEASUREITEMSTRUCT): reflected
    AfxSig_i_COMPARE,   // int (LPCOMPAREITEMSTRUCT): reflected
    AfxSig_v_DELETE,    // void (LPDELETEITEMSTRUCT): reflected
    AfxSig_v_W_pt,      // void (CWnd*, CPoint)
    AfxSig_v_u_sz,      // void (UINT, LPCTSTR)
    AfxSig_v_u_l,       // void (UINT, LPARAM)
    AfxSig_v_M_u_b,     // void (CMenu*, UINT, BOOL)
    AfxSig_v_M,         // void (CMenu*)
    AfxSig_v_u_u_hM,    // void (UINT, UINT, HMENU)
    AfxSig_l_u_u_M,     // LRESULT (UINT, UINT, CMenu*)
    AfxSig_v_u_W,       // void (UINT, CWnd*)
    // Pointer-sized, since a timer id can be a 64-bit value that a UINT would cut off.
    AfxSig_v_up,        // void (UINT_PTR)
    AfxSig_v_u_RECT,    // void (UINT, LPRECT)
    AfxSig_v_i_STYLE,   // void (int, LPSTYLESTRUCT)
    AfxSig_b_HELPINFO,  // BOOL (HELPINFO*)
    AfxSig_b_W_COPY,    // BOOL (CWnd*, COPYDATASTRUCT*)
    AfxSig_v_DROP,      // void (HDROP)
};

// One row of a message map. The ON_ macros fill it by position, so changing the order of the
// fields means changing every one of those macros.
struct AFX_MSGMAP_ENTRY
{
    // Reflected messages are stored with WM_REFLECT_BASE added: WM_COMMAND 0x0111 becomes 0xBD11.
    // Even 0x03FF, the last system message below WM_USER, becomes 0xBFFF and stays under the
    // 0xC000 marker, so the two kinds do not collide.
    UINT nMessage; // window message, or 0xC000 for a registered message whose id nSig points at
    // Zero in window-message entries. Control and notification codes are cut to 16 bits by the
    // macros, so a lookup has to compare with a code reduced the same way.
    UINT nCode;    // control or notification code
    UINT nID;      // first control id (0 for window messages)
    // Equal to nID in entries for a single id, which lets one test, nID <= id <= nLastID, cover
    // single ids and ranges.
    UINT nLastID;  // last control id of a range
    // Pointer-sized because entries for registered messages store the address of a UINT here
    // instead of a signature. Such an entry therefore carries no signature code, and the handler
    // type has to follow from the kind of dispatch.
    UINT_PTR nSig; // AfxSig value
    // Null in the terminating entry, so a scan must stop on AfxSig_end before using it.
    AFX_PMSG pfn;
};

// One class's table and its link to the base class.
struct AFX_MSGMAP
{
    // A function rather than a table address, because each class's AFX_MSGMAP is a static local
    // inside GetThisMessageMap and can be reached only by calling it.
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
    // First entry of an array with no stored length; the end is found by the AfxSig_end entry.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Routing codes of OnCmdMsg. Control notifications use their own code; WM_NOTIFY notifications
// arrive as MAKELONG(code, WM_NOTIFY), reflected ones with WM_REFLECT_BASE added to the message.
#define CN_COMMAND 0
// The codes from here to CN_OLE_UNREGISTER run from 0xFFFFFFFF down to 0xFFFFFFFC. Codes in
// ON_CONTROL entries are cast to WORD and reach at most 0xFFFF, so they cannot be mistaken for one
// of these at full width.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-2))
#define CN_OLECOMMAND ((UINT)(-3))
#define CN_OLE_UNREGISTER ((UINT)(-4))

// Messages a child sends to its parent come back to the child as WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00
// The old combined control-colour message, used only as the message-map key of WM_CTLCOLOR*.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// The payload of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY
{
    // Where the handler stores the value that the control gets back from WM_NOTIFY; it is separate
    // from the BOOL that the _EX handlers return.
    LRESULT* pResult;
    // Often the head of a larger structure; the notification code tells the handler which type to
    // cast it to.
    NMHDR* pNMHDR;
};

// The payload of a reflected WM_CTLCOLOR*.
struct AFX_CTLCOLOR
{
    HWND hWnd;
    HDC hDC;
    // Needed because the separate WM_CTLCOLOR* messages share one map key. In Win32 the types
    // follow the message order: WM_CTLCOLORSTATIC 0x0138 minus WM_CTLCOLORMSGBOX 0x0132 gives 6,
    // which is CTLCOLOR_STATIC.
    UINT nCtlType;
};

// Filled instead of calling the handler when OnCmdMsg is asked only whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    // The object whose map held the match; pmf is meaningful only together with it.
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// Declares two accessors: the virtual one gives the map of the object's actual class, where a
// search begins, and the static one gives the map of a named class, which a derived map links to.
// The macro leaves the access level at protected, so members declared after it need their own
// access specifier. The override requires a base class with a virtual GetMessageMap.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                                     \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array initializer that END_MESSAGE_MAP closes, so the two must be
// paired, with nothing but entry macros between them. The entry macros rely on the ThisClass
// typedef, and the end macro on TheBaseClass. Name the direct base that has a map: a class skipped
// here has its handlers skipped in the search too.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                                   \
    {                                                                                                        \
        typedef theClass ThisClass;                                                                          \
        typedef baseClass TheBaseClass;                                                                      \
        static_assert(sizeof(ThisClass) != 0, "the map's class is complete");                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The same opening for a class template with one type parameter; type_name is the name that
// baseClass may refer to. Each instantiation gets its own entries and map, and the definition must
// be visible where the template is instantiated. END_MESSAGE_MAP closes this form as well.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                                           \
    template <typename type_name> const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const               \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    template <typename type_name> const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap()          \
    {                                                                                                        \
        typedef theClass<type_name> ThisClass;                                                               \
        typedef baseClass TheBaseClass;                                                                      \
        static_assert(sizeof(ThisClass) != 0, "the map's class is complete");                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Adds the terminating entry, which takes no preceding comma because each entry macro ends with
// its own, and then closes the array. The map keeps pointers into static data, so the returned
// address stays valid for callers to hold. Naming the base's GetThisMessageMap without calling it
// means that building one map does not build those above it.
#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0                                                                  \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

// Casts that check the handler's exact signature before storing it in the untyped entry.
#define AFX_CMDFN(type, fn) reinterpret_cast<AFX_PMSG>(static_cast<type>(fn))
// The static_cast does the checking: it selects the overload with this signature and fails to
// compile if there is none, while the reinterpret_cast after it would accept a mismatch. It also
// requires ThisClass to derive from CWnd, whereas AFX_CMDFN asks only for CCmdTarget. args is a
// parenthesised list, so that its commas do not split the macro argument.
#define AFX_WNDFN(ret, args, fn) reinterpret_cast<AFX_PMSG>(static_cast<ret(AFX_MSG_CALL CWnd::*) args>(fn))

// Commands and updates.
#define ON_COMMAND(id, memberFxn)                                                                            \
    {WM_COMMAND, CN_COMMAND,  (WORD)(id),                                                                    \
     (WORD)(id), AfxSigCmd_v, static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
// Same key as ON_COMMAND, but the handler receives the id and returns a BOOL. By MFC convention
// FALSE means not handled, so routing goes on to other handlers.
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    {WM_COMMAND, CN_COMMAND,   (WORD)(id),                                                                   \
     (WORD)(id), AfxSigCmd_EX, AFX_CMDFN(BOOL(AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn)},
// Both ends belong to the range. With 100 and 103, command 102 matches since 100 <= 102 <= 103,
// and the handler receives 102 to tell the commands apart.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    {WM_COMMAND,      CN_COMMAND,                                                                            \
     (WORD)(id),      (WORD)(idLast),                                                                        \
     AfxSigCmd_RANGE, AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn)},
// Uses the same signature as ON_COMMAND_EX; only the id bounds differ.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    {                                                                                                        \
        WM_COMMAND,   CN_COMMAND,                                                                            \
        (WORD)(id),   (WORD)(idLast),                                                                        \
        AfxSigCmd_EX, AFX_CMDFN(BOOL(AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn)},
// Shares WM_COMMAND and the id with the command's own entry; the code alone separates asking for
// the command's state from running it, so an id normally has one entry of each kind.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    {WM_COMMAND,  CN_UPDATE_COMMAND_UI,                                                                      \
     (WORD)(id),  (WORD)(id),                                                                                \
     AfxSigCmdUI, AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn)},
// The handler is not given the id as an argument; it has to take it from the CCmdUI object.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND,  CN_UPDATE_COMMAND_UI,                                                                      \
     (WORD)(id),  (WORD)(idLast),                                                                            \
     AfxSigCmdUI, AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn)},

// Control notifications through WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                               \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id),                                                            \
     (WORD)(id), AfxSigCmd_v,         static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
// The handler receives the control's id but not the code, so using one function for several codes
// hides which of them arrived.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                 \
    {WM_COMMAND,      (WORD)(wNotifyCode),                                                                   \
     (WORD)(id),      (WORD)(idLast),                                                                        \
     AfxSigCmd_RANGE, AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(UINT), &ThisClass::memberFxn)},
// BN_CLICKED is 0, the same as CN_COMMAND, so this yields exactly the entry that ON_COMMAND makes
// for the id. A button and a menu item with the same id therefore reach the same handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Push buttons and check boxes need the BS_NOTIFY style to send this; radio and owner-drawn
// buttons send it without.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// Sent only by buttons with the BS_NOTIFY style, as is BN_KILLFOCUS.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Arrives after the control has redrawn the changed text. A multiline edit control does not send
// it for text set through WM_SETTEXT.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Arrives before the altered text is drawn, which makes it the place to resize the control to fit;
// EN_CHANGE comes after the drawing.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Sent when an insertion exceeds the text limit and has been cut short, and also when text would
// not fit a control without automatic scrolling.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
// Static controls send clicks only with the SS_NOTIFY style; without it this entry is not reached.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
// Needs the LBS_NOTIFY style and reports the user's choices; a selection set in code with
// LB_SETCURSEL does not send it.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Not sent when code sets the selection with CB_SETCURSEL. At this point the edit part may still
// show the old text, so read the selected list item instead.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// Follows the drawing of text typed into the edit part, while CBN_EDITUPDATE comes before it.
// Neither is sent by a drop-down list, which has no edit part.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
// Its order relative to CBN_SELCHANGE is not fixed, so do not count on the selection being
// reported already.
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// The user accepted the choice; CBN_SELENDCANCEL means that the choice should be ignored, for
// example after Escape.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)

// WM_NOTIFY notifications.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                \
    {WM_NOTIFY,      (WORD)(int)(wNotifyCode),                                                               \
     (WORD)(id),     (WORD)(id),                                                                             \
     AfxSigNotify_v, AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn)},
// The WORD cast matters because common control codes are negative numbers held in a UINT: NM_CLICK
// is -2, or 0xFFFFFFFE, and is stored as 0xFFFE. That is also what remains after MAKELONG packs
// the code into its low word.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                  \
    {WM_NOTIFY,                                                                                              \
     (WORD)(int)(wNotifyCode),                                                                               \
     (WORD)(id),                                                                                             \
     (WORD)(idLast),                                                                                         \
     AfxSigNotify_RANGE,                                                                                     \
     AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn)},
// The BOOL states whether the notification was handled, which lets several objects on the route
// look at it; the control's own answer still goes through the LRESULT pointer.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                             \
    {WM_NOTIFY,                                                                                              \
     (WORD)(int)(wNotifyCode),                                                                               \
     (WORD)(id),                                                                                             \
     (WORD)(id),                                                                                             \
     AfxSigNotify_EX,                                                                                        \
     AFX_CMDFN(BOOL(AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn)},
// Needs no signature of its own, since AfxSigNotify_EX already passes the id.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                               \
    {WM_NOTIFY,                                                                                              \
     (WORD)(int)(wNotifyCode),                                                                               \
     (WORD)(id),                                                                                             \
     (WORD)(idLast),                                                                                         \
     AfxSigNotify_EX,                                                                                        \
     AFX_CMDFN(BOOL(AFX_MSG_CALL CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn)},

// Reflection: the child handles what it sent to its parent.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                           \
    {WM_COMMAND + WM_REFLECT_BASE,                                                                           \
     (WORD)(wNotifyCode),                                                                                    \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSigCmd_v,                                                                                            \
     static_cast<AFX_PMSG>(&ThisClass::memberFxn)},
// The handler's BOOL decides whether the parent sees the notification as well: in MFC, TRUE stops
// it at the child and FALSE lets it go on to the parent. The ids are 0 because the receiver is the
// sender.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                        \
    {WM_COMMAND + WM_REFLECT_BASE,                                                                           \
     (WORD)(wNotifyCode),                                                                                    \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSigCmd_b,                                                                                            \
     AFX_CMDFN(BOOL(AFX_MSG_CALL CCmdTarget::*)(), &ThisClass::memberFxn)},
// Lets a control update its own state. The code is cut to 0xFFFF here, unlike the full 0xFFFFFFFF
// in ON_UPDATE_COMMAND_UI, matching a code that travels in the low word of MAKELONG beside the
// reflected message.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn)                                                              \
    {WM_COMMAND + WM_REFLECT_BASE,                                                                           \
     (WORD)CN_UPDATE_COMMAND_UI,                                                                             \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSigCmdUI,                                                                                            \
     AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn)},
// The code is shortened to a WORD as in ON_NOTIFY, and the message key becomes 0x004E + 0xBC00 =
// 0xBC4E, so the child's own entry cannot be confused with one for notifications from its
// children.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                            \
    {WM_NOTIFY + WM_REFLECT_BASE,                                                                            \
     (WORD)(int)(wNotifyCode),                                                                               \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSigNotify_v,                                                                                         \
     AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn)},
// The id-less AfxSigNotify_b is used here in place of AfxSigNotify_EX, again because the receiver
// is the sender.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                         \
    {WM_NOTIFY + WM_REFLECT_BASE,                                                                            \
     (WORD)(int)(wNotifyCode),                                                                               \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSigNotify_b,                                                                                         \
     AFX_CMDFN(BOOL(AFX_MSG_CALL CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn)},
// Takes no arguments: the handler must be called CtlColor. It must return a brush that outlives
// the call, as Windows paints with it afterwards and does not delete it.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    {WM_CTLCOLOR + WM_REFLECT_BASE,                                                                          \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_h_D_u,                                                                                           \
     AFX_WNDFN(HBRUSH, (CDC*, UINT), &ThisClass::CtlColor)},
// The entry names ThisClass::DrawItem. When that member is virtual, calling through the member
// pointer still reaches a derived override, so subclasses need no map entry of their own.
#define ON_WM_DRAWITEM_REFLECT()                                                                             \
    {WM_DRAWITEM + WM_REFLECT_BASE,                                                                          \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_v_DRAW,                                                                                          \
     AFX_WNDFN(void, (LPDRAWITEMSTRUCT), &ThisClass::DrawItem)},
// Windows can send this while the control is being created, so an object attached to its window
// later may miss it.
#define ON_WM_MEASUREITEM_REFLECT()                                                                          \
    {WM_MEASUREITEM + WM_REFLECT_BASE,                                                                       \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_v_MEASURE,                                                                                       \
     AFX_WNDFN(void, (LPMEASUREITEMSTRUCT), &ThisClass::MeasureItem)},
// The int is the sort order: negative, zero or positive as the first item goes before, equals or
// goes after the second.
#define ON_WM_COMPAREITEM_REFLECT()                                                                          \
    {WM_COMPAREITEM + WM_REFLECT_BASE,                                                                       \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_i_COMPARE,                                                                                       \
     AFX_WNDFN(int, (LPCOMPAREITEMSTRUCT), &ThisClass::CompareItem)},
#define ON_WM_DELETEITEM_REFLECT()                                                                           \
    {WM_DELETEITEM + WM_REFLECT_BASE,                                                                        \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_v_DELETE,                                                                                        \
     AFX_WNDFN(void, (LPDELETEITEMSTRUCT), &ThisClass::DeleteItem)},
// The UINTs are the scroll code and the position; the position has a meaning only for the thumb
// codes.
#define ON_WM_HSCROLL_REFLECT()                                                                              \
    {WM_HSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_v_u_u, AFX_WNDFN(void, (UINT, UINT), &ThisClass::HScroll)},
#define ON_WM_VSCROLL_REFLECT()                                                                              \
    {WM_VSCROLL + WM_REFLECT_BASE, 0, 0, 0, AfxSig_v_u_u, AFX_WNDFN(void, (UINT, UINT), &ThisClass::VScroll)},
// Its UINT is the event, such as WM_CREATE or WM_DESTROY, and the meaning of the LPARAM depends on
// it.
#define ON_WM_PARENTNOTIFY_REFLECT()                                                                         \
    {WM_PARENTNOTIFY + WM_REFLECT_BASE,                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_v_u_l,                                                                                           \
     AFX_WNDFN(void, (UINT, LPARAM), &ThisClass::ParentNotify)},

// User, registered and thread messages.
#define ON_MESSAGE(message, memberFxn)                                                                       \
    {message, 0, 0, 0, AfxSig_l_w_l, AFX_WNDFN(LRESULT, (WPARAM, LPARAM), &ThisClass::memberFxn)},
// Stores the address of the variable, not its value, because RegisterWindowMessage supplies the id
// only at run time. The variable must be a UINT that lives as long as the table, and it must hold
// the id before the message can match. The C-style cast would also accept a variable of another
// type, so check its declaration.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    {0xC000,                                                                                                 \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     (UINT_PTR)(UINT*)(&nMessageVariable),                                                                   \
     AFX_WNDFN(LRESULT, (WPARAM, LPARAM), &ThisClass::memberFxn)},
// Goes through AFX_CMDFN, so it suits classes derived from CCmdTarget that have no window, and its
// handler returns void, unlike one for ON_MESSAGE.
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                \
    {message,                                                                                                \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     AfxSig_v_w_l,                                                                                           \
     AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::memberFxn)},
// Has the same 0xC000 key and address in nSig as ON_REGISTERED_MESSAGE, but a handler returning
// void. Nothing in the entry tells the two apart, so each must stay in a map of its own kind,
// window or thread.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                            \
    {0xC000,                                                                                                 \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     (UINT_PTR)(UINT*)(&nMessageVariable),                                                                   \
     AFX_CMDFN(void(AFX_MSG_CALL CCmdTarget::*)(WPARAM, LPARAM), &ThisClass::memberFxn)},

// Window messages with typed handlers.
#define AFX_ON_WM(msg, sig, ret, args, fn) {msg, 0, 0, 0, sig, AFX_WNDFN(ret, args, &ThisClass::fn)},
// In this group the handler's name and signature are fixed by the macro, and a missing or
// different member fails to compile. OnCreate returns 0 to go on and -1 to have the window
// destroyed.
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, AfxSig_i_CREATE, int, (LPCREATESTRUCT), OnCreate)
// Returning FALSE makes the window's creation fail, before WM_CREATE is sent.
#define ON_WM_NCCREATE() AFX_ON_WM(WM_NCCREATE, AfxSig_b_CREATE, BOOL, (LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, AfxSig_v_v, void, (), OnDestroy)
// The last message a window receives, after its children are gone, hence the point for final
// cleanup tied to the handle.
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, AfxSig_v_v, void, (), OnNcDestroy)
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, AfxSig_v_v, void, (), OnClose)
// The handler must validate the update region, usually with BeginPaint and EndPaint; otherwise
// Windows keeps generating WM_PAINT.
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, AfxSig_v_v, void, (), OnPaint)
#define ON_WM_NCPAINT() AFX_ON_WM(WM_NCPAINT, AfxSig_v_v, void, (), OnNcPaint)
// Return nonzero if the background was erased; zero leaves it marked for erasing at the next
// BeginPaint.
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, AfxSig_b_D, BOOL, (CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, AfxSig_v_u_ii, void, (UINT, int, int), OnSize)
// Coordinates may be negative on a monitor left of or above the primary one, so each 16-bit half
// must be sign-extended: 0xFFF6 means -10, not 65526.
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, AfxSig_v_ii, void, (int, int), OnMove)
// The rectangle is in screen coordinates and can be written to, which is how a handler limits the
// size while the user drags; the UINT names the edge.
#define ON_WM_SIZING() AFX_ON_WM(WM_SIZING, AfxSig_v_u_RECT, void, (UINT, LPRECT), OnSizing)
#define ON_WM_MOVING() AFX_ON_WM(WM_MOVING, AfxSig_v_u_RECT, void, (UINT, LPRECT), OnMoving)
#define ON_WM_ENTERSIZEMOVE() AFX_ON_WM(WM_ENTERSIZEMOVE, AfxSig_v_v, void, (), OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() AFX_ON_WM(WM_EXITSIZEMOVE, AfxSig_v_v, void, (), OnExitSizeMove)
#define ON_WM_GETMINMAXINFO()                                                                                \
    AFX_ON_WM(WM_GETMINMAXINFO, AfxSig_v_MINMAX, void, (MINMAXINFO*), OnGetMinMaxInfo)
// Sent before the change takes effect, so edits to the WINDOWPOS alter the outcome; in
// OnWindowPosChanged the structure only reports it.
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    AFX_ON_WM(WM_WINDOWPOSCHANGING, AfxSig_v_POS, void, (WINDOWPOS*), OnWindowPosChanging)
// The default processing of this message is what sends WM_SIZE and WM_MOVE, so a handler that does
// not pass it on also silences OnSize and OnMove.
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    AFX_ON_WM(WM_WINDOWPOSCHANGED, AfxSig_v_POS, void, (WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, AfxSig_v_b_u, void, (BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, AfxSig_v_b, void, (BOOL), OnEnable)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, AfxSig_v_W, void, (CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, AfxSig_v_W, void, (CWnd*), OnKillFocus)
// The CWnd* is the window gaining the capture, not the one losing it, and the message also comes
// when the window itself calls ReleaseCapture.
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, AfxSig_v_W, void, (CWnd*), OnCaptureChanged)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, AfxSig_v_u_W_b, void, (UINT, CWnd*, BOOL), OnActivate)
// The DWORD is the id of the thread that owns the other window, the one being deactivated or
// activated.
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, AfxSig_v_b_dw, void, (BOOL, DWORD), OnActivateApp)
#define ON_WM_MOUSEACTIVATE()                                                                                \
    AFX_ON_WM(WM_MOUSEACTIVATE, AfxSig_i_W_u_u, int, (CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, AfxSig_b_W_u_u, BOOL, (CWnd*, UINT, UINT), OnSetCursor)
// The point is in screen coordinates, and the result is a hit-test code such as HTCLIENT or
// HTCAPTION that decides how Windows treats the mouse there.
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, AfxSig_l_pt, LRESULT, (CPoint), OnNcHitTest)
// When the BOOL is FALSE, lParam points at a single RECT, so only the first rectangle of the
// structure may be used.
#define ON_WM_NCCALCSIZE()                                                                                   \
    AFX_ON_WM(WM_NCCALCSIZE, AfxSig_v_b_NCCALC, void, (BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCACTIVATE() AFX_ON_WM(WM_NCACTIVATE, AfxSig_b_b, BOOL, (BOOL), OnNcActivate)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, AfxSig_v_u_pt, void, (UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnLButtonUp)
// Needs the CS_DBLCLKS class style and arrives in place of the second button-down message, so code
// that counts presses must handle both. The same holds for the other buttons.
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    AFX_ON_WM(WM_LBUTTONDBLCLK, AfxSig_v_u_pt, void, (UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK()                                                                                \
    AFX_ON_WM(WM_RBUTTONDBLCLK, AfxSig_v_u_pt, void, (UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_ON_WM(WM_MBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_ON_WM(WM_MBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK()                                                                                \
    AFX_ON_WM(WM_MBUTTONDBLCLK, AfxSig_v_u_pt, void, (UINT, CPoint), OnMButtonDblClk)
// Must be requested with TrackMouseEvent, and the request ends once the message is sent; ask again
// to get another. WM_MOUSELEAVE works the same way.
#define ON_WM_MOUSEHOVER() AFX_ON_WM(WM_MOUSEHOVER, AfxSig_v_u_pt, void, (UINT, CPoint), OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_ON_WM(WM_MOUSELEAVE, AfxSig_v_v, void, (), OnMouseLeave)
// Unlike the button messages, the point is in screen coordinates; convert it before testing
// positions in the client area.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    AFX_ON_WM(WM_MOUSEWHEEL, AfxSig_b_u_s_pt, BOOL, (UINT, short, CPoint), OnMouseWheel)
#define ON_WM_MOUSEHWHEEL()                                                                                  \
    AFX_ON_WM(WM_MOUSEHWHEEL, AfxSig_v_u_s_pt, void, (UINT, short, CPoint), OnMouseHWheel)
// For these non-client messages the UINT is a hit-test code rather than key flags, and the point
// is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() AFX_ON_WM(WM_NCMOUSEMOVE, AfxSig_v_u_pt, void, (UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCMOUSEHOVER() AFX_ON_WM(WM_NCMOUSEHOVER, AfxSig_v_u_pt, void, (UINT, CPoint), OnNcMouseHover)
#define ON_WM_NCMOUSELEAVE() AFX_ON_WM(WM_NCMOUSELEAVE, AfxSig_v_v, void, (), OnNcMouseLeave)
#define ON_WM_NCLBUTTONDOWN()                                                                                \
    AFX_ON_WM(WM_NCLBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_ON_WM(WM_NCLBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK()                                                                              \
    AFX_ON_WM(WM_NCLBUTTONDBLCLK, AfxSig_v_u_pt, void, (UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN()                                                                                \
    AFX_ON_WM(WM_NCRBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_ON_WM(WM_NCRBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnNcRButtonUp)
// Receives a virtual-key code, not a character; use OnChar for text, where the code is already
// translated by the keyboard layout.
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnChar)
// Sent for F10 and for keys pressed with Alt down. Swallowing it without the default processing
// disables menu keys and Alt+F4.
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_ON_WM(WM_SYSKEYUP, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_ON_WM(WM_SYSCHAR, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysChar)
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, AfxSig_u_v, UINT, (), OnGetDlgCode)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, AfxSig_v_up, void, (UINT_PTR), OnTimer)
// The position carries just 16 bits, so ranges beyond 65535 need GetScrollInfo. The scroll bar is
// absent when the window's own standard bar scrolls, since lParam is then NULL.
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, AfxSig_v_u_u_SB, void, (UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, AfxSig_v_u_u_SB, void, (UINT, UINT, CScrollBar*), OnVScroll)
// One entry covers the whole WM_CTLCOLOR* family under the old key 0x0019; the UINT tells the
// kinds of control apart. The returned brush stays owned by the handler's side.
#define ON_WM_CTLCOLOR() AFX_ON_WM(WM_CTLCOLOR, AfxSig_h_D_W_u, HBRUSH, (CDC*, CWnd*, UINT), OnCtlColor)
// The int is the control's id, or 0 when a menu item is to be drawn, the case that leads to
// CMenu::DrawItem.
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, AfxSig_v_i_DRAW, void, (int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM()                                                                                  \
    AFX_ON_WM(WM_MEASUREITEM, AfxSig_v_i_MEASURE, void, (int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_COMPAREITEM()                                                                                  \
    AFX_ON_WM(WM_COMPAREITEM, AfxSig_i_i_COMPARE, int, (int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DELETEITEM()                                                                                   \
    AFX_ON_WM(WM_DELETEITEM, AfxSig_v_i_DELETE, void, (int, LPDELETEITEMSTRUCT), OnDeleteItem)
#define ON_WM_PARENTNOTIFY() AFX_ON_WM(WM_PARENTNOTIFY, AfxSig_v_u_l, void, (UINT, LPARAM), OnParentNotify)
// A menu opened from the keyboard gives the point (-1, -1), so the handler must choose a position
// itself.
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, AfxSig_v_W_pt, void, (CWnd*, CPoint), OnContextMenu)
// The string names the changed area and can be null; the UINT is then the only hint.
#define ON_WM_SETTINGCHANGE()                                                                                \
    AFX_ON_WM(WM_SETTINGCHANGE, AfxSig_v_u_sz, void, (UINT, LPCTSTR), OnSettingChange)
#define ON_WM_SYSCOLORCHANGE() AFX_ON_WM(WM_SYSCOLORCHANGE, AfxSig_v_v, void, (), OnSysColorChange)
// Shares its signature with OnSize, but here the UINT is the colour depth in bits per pixel and
// the ints are the new screen size.
#define ON_WM_DISPLAYCHANGE()                                                                                \
    AFX_ON_WM(WM_DISPLAYCHANGE, AfxSig_v_u_ii, void, (UINT, int, int), OnDisplayChange)
#define ON_WM_THEMECHANGED() AFX_ON_WM(WM_THEMECHANGED, AfxSig_l_v, LRESULT, (), OnThemeChanged)
// Windows uses the low four bits of the command itself, so mask them before comparing: 0xF012 &
// 0xFFF0 = 0xF010, which is SC_MOVE.
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, AfxSig_v_u_l, void, (UINT, LPARAM), OnSysCommand)
#define ON_WM_INITMENU() AFX_ON_WM(WM_INITMENU, AfxSig_v_M, void, (CMenu*), OnInitMenu)
// The UINT is the position of the item that opens the popup, and the BOOL tells whether the popup
// is the window menu. This is the moment to set item states before they show.
#define ON_WM_INITMENUPOPUP()                                                                                \
    AFX_ON_WM(WM_INITMENUPOPUP, AfxSig_v_M_u_b, void, (CMenu*, UINT, BOOL), OnInitMenuPopup)
// Flags of 0xFFFF with a null HMENU mean that the menu has closed. For an item that opens a popup,
// the first UINT is its position instead of a command id.
#define ON_WM_MENUSELECT() AFX_ON_WM(WM_MENUSELECT, AfxSig_v_u_u_hM, void, (UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_MENUCHAR() AFX_ON_WM(WM_MENUCHAR, AfxSig_l_u_u_M, LRESULT, (UINT, UINT, CMenu*), OnMenuChar)
#define ON_WM_ENTERMENULOOP() AFX_ON_WM(WM_ENTERMENULOOP, AfxSig_v_b, void, (BOOL), OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP() AFX_ON_WM(WM_EXITMENULOOP, AfxSig_v_b, void, (BOOL), OnExitMenuLoop)
#define ON_WM_ENTERIDLE() AFX_ON_WM(WM_ENTERIDLE, AfxSig_v_u_W, void, (UINT, CWnd*), OnEnterIdle)
#define ON_WM_STYLECHANGED()                                                                                 \
    AFX_ON_WM(WM_STYLECHANGED, AfxSig_v_i_STYLE, void, (int, LPSTYLESTRUCT), OnStyleChanged)
// Comes before the change and lets the handler edit the new style; OnStyleChanged only reports the
// result. The int is GWL_STYLE or GWL_EXSTYLE.
#define ON_WM_STYLECHANGING()                                                                                \
    AFX_ON_WM(WM_STYLECHANGING, AfxSig_v_i_STYLE, void, (int, LPSTYLESTRUCT), OnStyleChanging)
#define ON_WM_HELPINFO() AFX_ON_WM(WM_HELPINFO, AfxSig_b_HELPINFO, BOOL, (HELPINFO*), OnHelpInfo)
// The data is valid only while the handler runs and must be treated as read-only; copy whatever is
// needed later.
#define ON_WM_COPYDATA() AFX_ON_WM(WM_COPYDATA, AfxSig_b_W_COPY, BOOL, (CWnd*, COPYDATASTRUCT*), OnCopyData)
// The handler gets the raw HDROP and has to release it with DragFinish.
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, AfxSig_v_DROP, void, (HDROP), OnDropFiles)
#define ON_WM_CANCELMODE() AFX_ON_WM(WM_CANCELMODE, AfxSig_v_v, void, (), OnCancelMode)
#define ON_WM_CHILDACTIVATE() AFX_ON_WM(WM_CHILDACTIVATE, AfxSig_v_v, void, (), OnChildActivate)
#define ON_WM_QUERYNEWPALETTE() AFX_ON_WM(WM_QUERYNEWPALETTE, AfxSig_b_v, BOOL, (), OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() AFX_ON_WM(WM_PALETTECHANGED, AfxSig_v_W, void, (CWnd*), OnPaletteChanged)
// Returning FALSE asks Windows not to end the session, so release nothing here; OnEndSession
// brings the outcome.
#define ON_WM_QUERYENDSESSION() AFX_ON_WM(WM_QUERYENDSESSION, AfxSig_b_v, BOOL, (), OnQueryEndSession)
// The BOOL is FALSE when the session goes on after all, so clean up only when it is TRUE.
#define ON_WM_ENDSESSION() AFX_ON_WM(WM_ENDSESSION, AfxSig_v_b, void, (BOOL), OnEndSession)
#define ON_WM_TIMECHANGE() AFX_ON_WM(WM_TIMECHANGE, AfxSig_v_v, void, (), OnTimeChange)
#define ON_WM_FONTCHANGE() AFX_ON_WM(WM_FONTCHANGE, AfxSig_v_v, void, (), OnFontChange)
// The handler's name leaves out the Dwm part of the message, unlike the usual pattern in this
// group.
#define ON_WM_DWMCOMPOSITIONCHANGED()                                                                        \
    AFX_ON_WM(WM_DWMCOMPOSITIONCHANGED, AfxSig_v_v, void, (), OnCompositionChanged)

// Searches one class's own entries (not its bases') for a window message; registered-message
// entries match through the variable they point at. Null when the table has no entry.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                   UINT nID);
