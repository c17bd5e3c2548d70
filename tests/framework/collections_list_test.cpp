// CList: walking both ways, removing during a walk, insertion at positions, search, whole-list
// insertion (including a list into itself), node reuse, and the typed pointer lists.
#include "tests/framework/collections_test_support.h"

#include "framework/include/afxtempl.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

// GetNext returns the element at pos and moves pos on in the same call, to NULL after the tail, so
// the loop header needs no step of its own.
template <class LIST> std::vector<int> Forward(LIST& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        values.push_back((int)list.GetNext(pos));
    return values;
}

// Puts each value in front of the earlier ones, so correct back links give the same order as
// Forward.
template <class LIST> std::vector<int> Backward(LIST& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        values.insert(values.begin(), (int)list.GetPrev(pos));
    return values;
}

std::vector<int> Values(CList<CountedElement>& list)
{
    std::vector<int> values;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        values.push_back(list.GetNext(pos).value);
    return values;
}

} // namespace

TEST(CollectionsList, Changes)
{
    // Each row starts from 1, 2, 3, 4. The "add head" row spells out CountedElement(0) because a
    // bare 0 would also convert to a null list pointer and select the overload that adds a whole
    // list.
    const struct
    {
        const char* label;
        std::function<void(CList<CountedElement>&)> change;
        // In the rows that add the list to itself, the copying must stop after the four elements
        // present at the start; following the growing tail would not end.
        std::vector<int> expected;
    } rows[] = {
        {"add head", [](auto& l) { l.AddHead(CountedElement(0)); }, {0, 1, 2, 3, 4}},
        {"insert before null is add head", [](auto& l) { l.InsertBefore(NULL, 0); }, {0, 1, 2, 3, 4}},
        {"insert after null is add tail", [](auto& l) { l.InsertAfter(NULL, 5); }, {1, 2, 3, 4, 5}},
        {"insert before the head", [](auto& l) { l.InsertBefore(l.GetHeadPosition(), 0); }, {0, 1, 2, 3, 4}},
        {"insert after the tail", [](auto& l) { l.InsertAfter(l.GetTailPosition(), 5); }, {1, 2, 3, 4, 5}},
        {"insert around the second",
         [](auto& l) {
             // pos keeps naming element 2 while neighbours are linked in on both sides.
             POSITION pos = l.FindIndex(1);
             l.InsertBefore(pos, 7);
             l.InsertAfter(pos, 8);
         },
         {1, 7, 2, 8, 3, 4}},
        {"remove head and tail",
         [](auto& l) {
             EXPECT_EQ(l.RemoveHead().value, 1);
             EXPECT_EQ(l.RemoveTail().value, 4);
         },
         {2, 3}},
        {"remove evens during a walk",
         [](auto& l) {
             for (POSITION pos = l.GetHeadPosition(); pos != NULL;) {
                 // The position is saved and the walk moved on before the removal, because
                 // RemoveAt gives up the node whose link GetNext needs.
                 POSITION current = pos;
                 if (l.GetNext(pos).value % 2 == 0)
                     l.RemoveAt(current);
             }
         },
         {1, 3}},
        {"remove everything during a backward walk",
         [](auto& l) {
             for (POSITION pos = l.GetTailPosition(); pos != NULL;) {
                 POSITION current = pos;
                 // Called for its effect on pos alone. When the last node is removed, pos is
                 // already NULL and the loop ends.
                 l.GetPrev(pos);
                 l.RemoveAt(current);
             }
             l.AddTail(9); // blocks were released; the list must start over cleanly
         },
         {9}},
        {"set at", [](auto& l) { l.SetAt(l.FindIndex(3), 0); }, {1, 2, 3, 0}},
        {"add a list at head and tail",
         [](auto& l) {
             CList<CountedElement> other;
             other.AddTail(7);
             other.AddTail(8);
             // A whole list keeps its order at either end, so AddHead gives 7, 8, 1 and not 8, 7,
             // 1.
             l.AddHead(&other);
             l.AddTail(&other);
         },
         {7, 8, 1, 2, 3, 4, 7, 8}},
        {"add itself at the tail", [](auto& l) { l.AddTail(&l); }, {1, 2, 3, 4, 1, 2, 3, 4}},
        {"add itself at the head", [](auto& l) { l.AddHead(&l); }, {1, 2, 3, 4, 1, 2, 3, 4}},
        {"add own head across blocks",
         [](auto& l) {
             // The argument refers to an element inside the list while new nodes are taken, and 4
             // + 12 = 16 nodes need at least six blocks of three. Trimming to 5 leaves the
             // originals and the first copy.
             for (int i = 0; i < 12; ++i)
                 l.AddTail(l.GetHead());
             while (l.GetCount() > 5)
                 l.RemoveTail();
         },
         {1, 2, 3, 4, 1}},
    };
    for (const auto& row : rows) {
        {
            CList<CountedElement> list(3); // small blocks so the rows cross block boundaries
            for (int v = 1; v <= 4; ++v)
                list.AddTail(v);
            row.change(list);
            EXPECT_EQ(Values(list), row.expected) << row.label;
            // The count is checked apart from the walk, since links and counter could disagree
            // after a change.
            EXPECT_EQ(list.GetCount(), (INT_PTR)row.expected.size()) << row.label;
            EXPECT_EQ(CountedElement::live, (int)list.GetCount()) << row.label;
        }
        EXPECT_EQ(CountedElement::live, 0) << row.label << ": elements left behind";
        CountedElement::live = 0;
    }
}

TEST(CollectionsList, WalksBothWaysAndSearches)
{
    CList<int> list;
    // The repeated 5 gives the search with a start position something to skip: Find(5, first)
    // begins after first and reaches index 2, and a further search from there ends in NULL.
    for (int v : {5, 6, 5, 7})
        list.AddTail(v);
    EXPECT_EQ(Forward(list), (std::vector<int>{5, 6, 5, 7}));
    EXPECT_EQ(Backward(list), (std::vector<int>{5, 6, 5, 7}));
    EXPECT_EQ(list.GetHead(), 5);
    EXPECT_EQ(list.GetTail(), 7);

    POSITION first = list.Find(5);
    EXPECT_EQ(first, list.GetHeadPosition());
    POSITION second = list.Find(5, first);
    EXPECT_EQ(second, list.FindIndex(2));
    EXPECT_EQ(list.Find(5, second), (POSITION)NULL);
    EXPECT_EQ(list.Find(8), (POSITION)NULL);
    // Index 4 is one past the last element. A bad index is answered with NULL, whereas GetHead and
    // RemoveTail on an empty list throw.
    EXPECT_EQ(list.FindIndex(4), (POSITION)NULL);
    EXPECT_EQ(list.FindIndex(-1), (POSITION)NULL);

    CList<int> empty;
    EXPECT_EQ(empty.GetHeadPosition(), (POSITION)NULL);
    EXPECT_TRUE(ThrowsInvalidArg([&] { empty.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { empty.RemoveTail(); }));
}

TEST(CollectionsList, TypedPointerLists)
{
    int numbers[3] = {1, 2, 3};
    CTypedPtrList<CPtrList, int*> list;
    list.AddTail(&numbers[1]);
    list.AddHead(&numbers[0]);
    POSITION last = list.AddTail(&numbers[2]);
    EXPECT_EQ(list.Find(&numbers[2]), last);
    EXPECT_EQ(*list.GetHead(), 1);
    std::vector<int> values;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        values.push_back(*list.GetNext(pos));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.RemoveTail(), &numbers[2]);

    CObject* object = new CStringArray;
    CTypedPtrList<CObList, CObject*> objects;
    objects.AddTail(object);
    EXPECT_TRUE(objects.GetHead()->IsKindOf(RUNTIME_CLASS(CStringArray)));
    // The list holds the pointer without owning the object: RemoveHead hands it back and the
    // caller deletes it.
    delete objects.RemoveHead();
    EXPECT_TRUE(objects.IsEmpty());
}
