// CArray: growth steps, insertion and removal (including elements taken from the array itself),
// range errors, and the typed pointer arrays.
#include "tests/framework/collections_test_support.h"

#include "framework/include/afxtempl.h"
#include <gtest/gtest.h>

#include <vector>

namespace {

// Makes the allocated capacity readable for the growth checks. The this-> is needed because the
// base class depends on TYPE, so a bare m_nMaxSize would not be looked up there.
template <class TYPE> class ArrayProbe : public CArray<TYPE>
{
public:
    INT_PTR MaxSize() const { return this->m_nMaxSize; }
};

std::vector<int> Values(const CArray<CountedElement>& array)
{
    std::vector<int> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        values.push_back(array[i].value);
    return values;
}

class CListedObject : public CObject
{
};

} // namespace

TEST(CollectionsArray, GrowthSteps)
{
    // With no step given, the capacity grows by an eighth of the size, held between 4 and 1024:
    // 100 / 8 = 12 gives 112, and 10000 / 8 = 1250 is cut to 1024, giving 11024.
    const struct
    {
        const char* label;
        INT_PTR growBy;
        INT_PTR presetSize; // SetSize before the adds, 0 for none
        int adds;
        bool addsAtOnce; // one SetSize for all the adds instead of Add after Add
        INT_PTR expectedSize;
        INT_PTR expectedMax;
    } rows[] = {
        {"first add allocates exactly", 0, 0, 1, false, 1, 1},
        {"then at least four more", 0, 0, 2, false, 2, 5},
        {"and four again", 0, 0, 6, false, 6, 9},
        {"an eighth of the size", 0, 100, 1, false, 101, 112},
        {"at most 1024", 0, 10000, 1, false, 10001, 11024},
        {"explicit step from the start", 10, 0, 1, false, 1, 10},
        {"explicit step again", 10, 0, 11, false, 11, 20},
        {"preset below the step", 10, 5, 0, false, 5, 10},
        {"preset beyond the step", 10, 25, 0, false, 25, 25},
        {"grow past the step at once", 10, 5, 31, true, 36, 36},
    };
    for (const auto& row : rows) {
        ArrayProbe<int> array;
        // Setting size 0 records the step while the array is still empty; the later SetSize and
        // Add calls pass no step and keep this one.
        array.SetSize(0, row.growBy);
        if (row.presetSize > 0)
            array.SetSize(row.presetSize);
        // One jump of 31 from size 5 needs 36 places. The capacity of 10 plus one step makes just
        // 20, so the requested size itself becomes the new maximum.
        if (row.addsAtOnce)
            array.SetSize(array.GetSize() + row.adds);
        else
            for (int i = 0; i < row.adds; ++i)
                array.Add(i);
        EXPECT_EQ(array.GetSize(), row.expectedSize) << row.label;
        EXPECT_EQ(array.MaxSize(), row.expectedMax) << row.label;
        for (INT_PTR i = 0; i < row.presetSize; ++i)
            ASSERT_EQ(array[i], 0) << row.label << ": new elements start at zero";
    }

    ArrayProbe<int> array;
    // The step of 16 leaves room beyond the three elements, so FreeExtra has something to give
    // back. RemoveAll must then release the buffer too, not just set the size to zero.
    array.SetSize(3, 16);
    array.FreeExtra();
    EXPECT_EQ(array.MaxSize(), 3);
    EXPECT_EQ(array.GetUpperBound(), 2);
    array.RemoveAll();
    EXPECT_EQ(array.MaxSize(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(CollectionsArray, InsertAndRemove)
{
    // Each row starts from 1, 2, 3, 4, 5. Arguments such as a[4] refer into the array's own
    // buffer, which the call may shift or replace, so the value has to be taken before elements
    // move. Zeros in the expected lists are default-constructed padding.
    const struct
    {
        const char* label;
        std::function<void(CArray<CountedElement>&)> change;
        std::vector<int> expected;
    } rows[] = {
        {"insert at the front", [](auto& a) { a.InsertAt(0, 9); }, {9, 1, 2, 3, 4, 5}},
        {"insert three in the middle", [](auto& a) { a.InsertAt(2, 9, 3); }, {1, 2, 9, 9, 9, 3, 4, 5}},
        {"insert at the end", [](auto& a) { a.InsertAt(5, 9); }, {1, 2, 3, 4, 5, 9}},
        {"insert past the end pads", [](auto& a) { a.InsertAt(7, 9); }, {1, 2, 3, 4, 5, 0, 0, 9}},
        {"insert an array",
         [](auto& a) {
             CArray<CountedElement> other;
             other.Add(7);
             other.Add(8);
             a.InsertAt(1, &other);
         },
         {1, 7, 8, 2, 3, 4, 5}},
        {"insert itself", [](auto& a) { a.InsertAt(1, &a); }, {1, 1, 2, 3, 4, 5, 2, 3, 4, 5}},
        {"insert own element", [](auto& a) { a.InsertAt(0, a[4], 2); }, {5, 5, 1, 2, 3, 4, 5}},
        {"remove two", [](auto& a) { a.RemoveAt(1, 2); }, {1, 4, 5}},
        {"remove last", [](auto& a) { a.RemoveAt(4); }, {1, 2, 3, 4}},
        {"remove all five", [](auto& a) { a.RemoveAt(0, 5); }, {}},
        {"remove none", [](auto& a) { a.RemoveAt(5, 0); }, {1, 2, 3, 4, 5}},
        {"set and grow", [](auto& a) { a.SetAtGrow(7, 8); }, {1, 2, 3, 4, 5, 0, 0, 8}},
        {"add own element while growing",
         [](auto& a) {
             // Twenty adds force several reallocations while the argument refers to the first
             // element; cutting back to 6 keeps the five originals and the first added copy.
             for (int i = 0; i < 20; ++i)
                 a.Add(a[0]);
             a.SetSize(6);
         },
         {1, 2, 3, 4, 5, 1}},
        {"append itself", [](auto& a) { EXPECT_EQ(a.Append(a), 5); }, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {"copy",
         [](auto& a) {
             CArray<CountedElement> other;
             other.Add(6);
             a.Copy(other);
         },
         {6}},
        {"shrink then grow",
         [](auto& a) {
             // The shrink has to destroy 3 and 4 for good: the regrown places read 0, not the old
             // values.
             a.SetSize(2);
             a.SetSize(4);
         },
         {1, 2, 0, 0}},
    };
    for (const auto& row : rows) {
        {
            CArray<CountedElement> array;
            for (int v = 1; v <= 5; ++v)
                array.Add(v);
            row.change(array);
            EXPECT_EQ(Values(array), row.expected) << row.label;
            // Equal counts mean that spare capacity holds no constructed elements and that removed
            // ones were destroyed.
            EXPECT_EQ(CountedElement::live, (int)array.GetSize()) << row.label;
        }
        EXPECT_EQ(CountedElement::live, 0) << row.label << ": elements left behind";
        // Starts the next row from zero, so a row that leaks does not make the following ones fail
        // as well.
        CountedElement::live = 0;
    }
}

TEST(CollectionsArray, OutOfRangeArgumentsThrow)
{
    CArray<int> array;
    // With five elements, index 4 is the last valid one; RemoveAt(3, 3) is out of range because 3
    // + 3 = 6 passes the end.
    array.SetSize(5);
    const struct
    {
        const char* label;
        std::function<void()> call;
    } rows[] = {
        {"GetAt(-1)", [&] { array.GetAt(-1); }},
        {"GetAt(size)", [&] { array.GetAt(5); }},
        {"operator[](size)", [&] { array[5] = 1; }},
        {"SetAt(size)", [&] { array.SetAt(5, 1); }},
        {"SetAtGrow(-1)", [&] { array.SetAtGrow(-1, 1); }},
        {"RemoveAt past the end", [&] { array.RemoveAt(3, 3); }},
        {"RemoveAt(-1)", [&] { array.RemoveAt(-1); }},
        {"InsertAt(-1)", [&] { array.InsertAt(-1, 1); }},
        {"InsertAt count 0", [&] { array.InsertAt(0, 1, 0); }},
        {"InsertAt null array", [&] { array.InsertAt(0, (CArray<int>*)nullptr); }},
        {"SetSize(-1)", [&] { array.SetSize(-1); }},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(ThrowsInvalidArg(row.call)) << row.label;
    // The lambdas share this one array by reference, so an unchanged size shows that no rejected
    // call resized it before throwing.
    EXPECT_EQ(array.GetSize(), 5);
}

TEST(CollectionsArray, TypedPointerArrays)
{
    int numbers[3] = {10, 20, 30};
    CTypedPtrArray<CPtrArray, int*> pointers;
    for (int& n : numbers)
        pointers.Add(&n);
    pointers.InsertAt(0, &numbers[2]);
    EXPECT_EQ(pointers.GetSize(), 4);
    EXPECT_EQ(*pointers[0], 30);
    EXPECT_EQ(pointers.GetAt(1), &numbers[0]);
    // ElementAt returns a reference to the stored pointer, so the assignment replaces the entry
    // itself.
    pointers.ElementAt(1) = &numbers[1];
    EXPECT_EQ(*pointers.GetData()[1], 20);

    CListedObject first, second;
    CTypedPtrArray<CObArray, CListedObject*> objects;
    // Writing index 1 of an empty array makes its size 2, with a gap at index 0 that the next line
    // fills.
    objects.SetAtGrow(1, &second);
    objects[0] = &first;
    CTypedPtrArray<CObArray, CListedObject*> copy;
    copy.Copy(objects);
    copy.Append(objects);
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy[2], &first);
    EXPECT_EQ(copy.GetAt(3), &second);
    EXPECT_TRUE(copy.IsKindOf(RUNTIME_CLASS(CObArray)));
}
