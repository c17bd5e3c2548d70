// The run-time classes of the frame half: the names and bases the toolkit's IsKindOf checks and
// dynamic creation rely on.
#include "framework/include/afxext.h"
#include "framework/include/afxole.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Walks a table of run-time classes and checks for each its name, its place under a base class and
// whether it can be created dynamically. The records are read through RUNTIME_CLASS, so no window
// is needed. Creatable classes are also instantiated, and the object must report the same class.
TEST(FrameRecordsTest, ClassesKnowTheirNamesAndBases)
{
    struct RecordCase
    {
        CRuntimeClass* pClass;
        const char* pszName;
        CRuntimeClass* pBase;
        bool bCreatable;
    };
    const RecordCase cases[] = {
        {RUNTIME_CLASS(CControlBar), "CControlBar", RUNTIME_CLASS(CWnd), false},
        {RUNTIME_CLASS(CDockBar), "CDockBar", RUNTIME_CLASS(CControlBar), false},
        {RUNTIME_CLASS(CStatusBar), "CStatusBar", RUNTIME_CLASS(CControlBar), false},
        {RUNTIME_CLASS(CStatusBarCtrl), "CStatusBarCtrl", RUNTIME_CLASS(CWnd), false},
        {RUNTIME_CLASS(CSplitterWnd), "CSplitterWnd", RUNTIME_CLASS(CWnd), false},
        {RUNTIME_CLASS(CScrollView), "CScrollView", RUNTIME_CLASS(CView), false},
        {RUNTIME_CLASS(CFormView), "CFormView", RUNTIME_CLASS(CScrollView), false},
        {RUNTIME_CLASS(CPreviewView), "CPreviewView", RUNTIME_CLASS(CScrollView), false},
        {RUNTIME_CLASS(CDocument), "CDocument", RUNTIME_CLASS(CCmdTarget), false},
        {RUNTIME_CLASS(COleDocument), "COleDocument", RUNTIME_CLASS(CDocument), false},
        {RUNTIME_CLASS(CDocTemplate), "CDocTemplate", RUNTIME_CLASS(CCmdTarget), false},
        {RUNTIME_CLASS(CSingleDocTemplate), "CSingleDocTemplate", RUNTIME_CLASS(CDocTemplate), false},
        {RUNTIME_CLASS(CMDIFrameWnd), "CMDIFrameWnd", RUNTIME_CLASS(CFrameWnd), true},
        {RUNTIME_CLASS(CMDIChildWnd), "CMDIChildWnd", RUNTIME_CLASS(CFrameWnd), true},
    };
    for (const RecordCase& row : cases) {
        EXPECT_STREQ(row.pClass->m_lpszClassName, row.pszName);
        // IsDerivedFrom follows the whole chain of bases, so an indirect ancestor would satisfy it
        // as well.
        EXPECT_TRUE(row.pClass->IsDerivedFrom(row.pBase)) << row.pszName;
        // The reverse must fail, which rules out a record that is its own base or a pair linked
        // the wrong way round.
        EXPECT_FALSE(row.pBase->IsDerivedFrom(row.pClass)) << row.pszName;
        // CreateObject gives null for a class without dynamic creation; otherwise the caller owns
        // the object, and the unique_ptr deletes it at the end of the pass.
        std::unique_ptr<CObject> pObject(row.pClass->CreateObject());
        EXPECT_EQ(pObject != nullptr, row.bCreatable) << row.pszName;
        if (pObject) {
            EXPECT_TRUE(pObject->IsKindOf(row.pClass)) << row.pszName;
        }
    }
}

} // namespace
