// Child buttons through the bar button's child operations: any button takes any other (never itself or
// an ancestor), a child moves from its former parent, a child or parent that ends leaves no link behind,
// and removing with delete takes a child off the ribbon bar that holds it; the level range of a plain
// button; a button stands on a ribbon page when its bar says it is one.
#include "tests/toolkit/ribbon/RibbonFrameFixture.h"
#include "toolkit/ribbon/buttons/VzRibbonButtonGroup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ribbon_test {
namespace {

// Each child's place: "a b c".
std::string Children(const CVzBarButton& parent, const std::vector<const CVzBarButton*>& names)
{
    std::string text;
    for (int i = 0; i < parent.ChildButtonGetCount(); ++i) {
        const auto it = std::find(names.begin(), names.end(), parent.ChildButtonGetAt(i));
        text += (text.empty() ? "" : " ") + (it == names.end() ? std::string("?") : std::string(1, char('a' + (it - names.begin()))));
    }
    return text;
}

TEST(RibbonButtonChildren, InsertSetRemoveAndFindFollowTheirIndexes)
{
    CVzRibbonButton parent, other, a, b, c, d;
    const std::vector<const CVzBarButton*> names = {&a, &b, &c, &d};
    enum Op { kInsert, kSetAt, kRemove };
    const struct Step
    {
        const char* pszName;
        Op op;
        int nIndex, nCount;
        CVzRibbonButton* pButton;
        int nAnswer;
        const char* pszChildren;
    } steps[] = {
        {"append", kInsert, -1, 0, &a, 1, "a"},
        {"beyond the end appends", kInsert, 7, 0, &b, 1, "a b"},
        {"at the front", kInsert, 0, 0, &c, 1, "c a b"},
        {"the parent itself is refused", kInsert, 0, 0, &parent, 0, "c a b"},
        {"replace the middle", kSetAt, 1, 0, &d, 1, "c d b"},
        {"a bad index is refused", kSetAt, 3, 0, &a, 0, "c d b"},
        {"a child already here moves", kSetAt, 0, 0, &b, 1, "b d"},
        {"remove nothing", kRemove, 0, 0, nullptr, 0, "b d"},
        {"remove past the end", kRemove, 2, 1, nullptr, 0, "b d"},
        {"remove more than remain", kRemove, 1, 5, nullptr, 1, "b"},
        {"remove all from the index", kRemove, 0, -1, nullptr, 1, ""},
    };
    for (const Step& step : steps) {
        int nAnswer = 0;
        switch (step.op) {
        case kInsert:
            nAnswer = parent.ChildButtonInsert(step.nIndex, step.pButton) ? 1 : 0;
            break;
        case kSetAt:
            nAnswer = parent.ChildButtonSetAt(step.nIndex, step.pButton) ? 1 : 0;
            break;
        case kRemove:
            nAnswer = parent.ChildButtonRemove(step.nIndex, step.nCount, false);
            break;
        }
        EXPECT_EQ(nAnswer, step.nAnswer) << step.pszName;
        EXPECT_EQ(Children(parent, names), step.pszChildren) << step.pszName;
        for (const CVzBarButton* pChild : names) {
            const bool bChild = parent.ChildButtonGetIndexOf(pChild) >= 0;
            EXPECT_EQ(pChild->GetParentButton() == &parent, bChild) << step.pszName;
            EXPECT_EQ(parent.IsAncestorOf(pChild, true), bChild) << step.pszName;
        }
    }
    EXPECT_EQ(parent.ChildButtonGetAt(-1), nullptr);
    EXPECT_EQ(parent.ChildButtonGetIndexOf(nullptr), -1);

    // Grandchildren: an ancestor further up, and never a child of its own descendant.
    ASSERT_TRUE(parent.InsertChildLast(&a));
    ASSERT_TRUE(a.InsertChildLast(&b));
    EXPECT_TRUE(parent.IsAncestorOf(&b));
    EXPECT_FALSE(parent.IsAncestorOf(&b, true));
    EXPECT_FALSE(b.ChildButtonInsert(-1, &parent));
    // Moving a child to another parent takes it from the first.
    ASSERT_TRUE(other.InsertChildLast(&b));
    EXPECT_EQ(a.ChildButtonGetCount(), 0);
    EXPECT_EQ(b.GetParentButton(), &other);
    // A plain bar button, a label say, is a child as any other, and holds children itself.
    CVzBarButton plain(nullptr, 100);
    EXPECT_TRUE(parent.InsertChildLast(&plain));
    EXPECT_EQ(plain.GetParentButton(), &parent);
    EXPECT_TRUE(plain.InsertChildLast(&c));
    EXPECT_EQ(plain.ChildButtonGetAt(0), &c);
    EXPECT_TRUE(parent.IsAncestorOf(&c));
    EXPECT_FALSE(c.InsertChildLast(&parent));
}

TEST(RibbonButtonChildren, AnEndingButtonLeavesItsParentAndItsChildren)
{
    CVzBarButton parent(nullptr, 100), child(nullptr, 101);
    {
        CVzBarButton middle(nullptr, 102);
        ASSERT_TRUE(parent.InsertChildLast(&middle));
        ASSERT_TRUE(middle.InsertChildLast(&child));
    }
    EXPECT_EQ(parent.ChildButtonGetCount(), 0);
    EXPECT_EQ(child.GetParentButton(), nullptr);
}

TEST(RibbonButtonChildren, APlainButtonWidensTheRangeByTheTopLevelOnly)
{
    CVzBarButton plain(nullptr, 100);
    int nMin = 5, nMax = 5;
    plain.WidenLevelRange(nMin, nMax);
    EXPECT_EQ(nMin, 5);
    EXPECT_EQ(nMax, CVzBarButton::kRibbonMaxLevel);
    EXPECT_EQ(plain.GetVisualSize(), 2);
    EXPECT_FALSE(plain.IsOnRibbonPage());
    EXPECT_EQ(plain.GetRibbonNodeForward(), nullptr);
}

// A bar of another class that says it is a ribbon page.
class CRibbonLikeBar : public CVzToolControlBar
{
public:
    bool IsRibbonPage() const override { return true; }
};

TEST(RibbonButtonChildren, AButtonIsOnARibbonPageWhenItsBarSaysSo)
{
    CVzToolControlBar plainBar;
    CRibbonLikeBar ribbonLikeBar;
    CVzBarButton onPlain(&plainBar, 100), onRibbonLike(&ribbonLikeBar, 101), onNone(nullptr, 102);
    EXPECT_FALSE(onPlain.IsOnRibbonPage());
    EXPECT_TRUE(onRibbonLike.IsOnRibbonPage());
    EXPECT_FALSE(onNone.IsOnRibbonPage());
}

class RibbonButtonChildrenOnABar : public RibbonFrameTest
{
};

TEST_F(RibbonButtonChildrenOnABar, RemovingWithDeleteTakesTheChildOffTheBar)
{
    Open();
    CVzRibbonButtonGroup* pGroup = Bar().GetGroup(0);
    ASSERT_GE(pGroup->ChildButtonGetCount(), 2);
    EXPECT_TRUE(pGroup->IsOnRibbonPage());
    const int nButtons = Bar().GetButtonCount(), nChildren = pGroup->ChildButtonGetCount();
    const CVzBarButton* pFirst = pGroup->ChildButtonGetAt(0);
    ASSERT_GE(Bar().FindButtonIndex(pFirst), 0);
    EXPECT_EQ(pGroup->ChildButtonRemove(0, 1, true), 1);
    EXPECT_EQ(Bar().GetButtonCount(), nButtons - 1);
    EXPECT_EQ(pGroup->ChildButtonGetCount(), nChildren - 1);
    // The bar lays out and paints what is left.
    Bar().RecalcButtonLayout();
    Bar().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    WindowTest::PumpUntilIdle();
}

} // namespace
} // namespace ribbon_test
