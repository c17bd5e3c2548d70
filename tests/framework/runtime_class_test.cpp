// Run-time classes: derivation, dynamic creation, the class list behind FromName, and the
// exception macros that rely on them.
#include "framework/include/afx.h"
#include "framework/include/afxwin.h"
#include <gtest/gtest.h>

class CRuntimeTestBase : public CObject
{
    DECLARE_SERIAL(CRuntimeTestBase)
};
IMPLEMENT_SERIAL(CRuntimeTestBase, CObject, 1)

class CRuntimeTestDerived : public CRuntimeTestBase
{
    DECLARE_SERIAL(CRuntimeTestDerived)
};
// Uses schema 3 where the base uses 1, so the test can tell that each class keeps its own number.
IMPLEMENT_SERIAL(CRuntimeTestDerived, CRuntimeTestBase, 3)

class CRuntimeTestCreatable : public CObject
{
    DECLARE_DYNCREATE(CRuntimeTestCreatable)
};
IMPLEMENT_DYNCREATE(CRuntimeTestCreatable, CObject)

class CRuntimeTestDynamic : public CObject
{
    DECLARE_DYNAMIC(CRuntimeTestDynamic)
};
IMPLEMENT_DYNAMIC(CRuntimeTestDynamic, CObject)

TEST(CRuntimeClass, RecordsAndDerivation)
{
    CRuntimeClass* pDerived = RUNTIME_CLASS(CRuntimeTestDerived);
    EXPECT_STREQ(pDerived->m_lpszClassName, "CRuntimeTestDerived");
    EXPECT_EQ(pDerived->m_wSchema, 3u);
    EXPECT_EQ(pDerived->m_nObjectSize, (int)sizeof(CRuntimeTestDerived));
    EXPECT_EQ(pDerived->m_pBaseClass, RUNTIME_CLASS(CRuntimeTestBase));
    EXPECT_TRUE(pDerived->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CRuntimeTestBase)->IsDerivedFrom(pDerived));

    CRuntimeTestDerived derived;
    // Asking through a CObject reference shows that the answer comes from the object's real class
    // and not from the static type.
    const CObject& object = derived;
    EXPECT_EQ(object.GetRuntimeClass(), pDerived);
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CRuntimeTestBase)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CRuntimeTestDynamic)));
    EXPECT_TRUE(object.IsSerializable());
    // IMPLEMENT_DYNAMIC takes no schema number, and a class declared with it does not count as
    // serializable.
    EXPECT_FALSE(CRuntimeTestDynamic().IsSerializable());
}

TEST(CRuntimeClass, DynamicDownCastAnswersTheObjectOfTheClassAndTakesItsArgumentOnce)
{
    CRuntimeTestDerived derived;
    CRuntimeTestBase base;
    CObject* objects[] = {&derived, &base, nullptr};
    int nEvaluated = 0;
    // Each call moves on to the next object, so a macro that evaluated its argument twice would
    // skip objects and leave nEvaluated above 3. The three calls see an object of the class, one
    // of its base class, and null; only the first gives a pointer.
    auto next = [&]() -> CObject* { return objects[nEvaluated++]; };
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRuntimeTestDerived, next()), &derived);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRuntimeTestDerived, next()), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRuntimeTestDerived, next()), nullptr);
    EXPECT_EQ(nEvaluated, 3);
}

TEST(CRuntimeClass, FromNameFindsSerializableClassesByNarrowOrWideName)
{
    EXPECT_EQ(CRuntimeClass::FromName("CRuntimeTestDerived"), RUNTIME_CLASS(CRuntimeTestDerived));
    EXPECT_EQ(CRuntimeClass::FromName(L"CRuntimeTestBase"), RUNTIME_CLASS(CRuntimeTestBase));
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    // The cast picks the narrow overload, as a bare NULL would not choose between the two. A null
    // name is answered with null.
    EXPECT_EQ(CRuntimeClass::FromName((LPCSTR)NULL), nullptr);
    // Only IMPLEMENT_SERIAL registers a class, as in the framework.
    EXPECT_EQ(CRuntimeClass::FromName("CRuntimeTestCreatable"), nullptr);

    // Looks the class up by name and creates an object of it on the heap, which the caller must
    // delete.
    CObject* pObject = CRuntimeClass::CreateObject(L"CRuntimeTestDerived");
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CRuntimeTestDerived)));
    delete pObject;
}

TEST(CRuntimeClass, CreateObjectOnlyForCreatableClasses)
{
    CObject* pCreated = RUNTIME_CLASS(CRuntimeTestCreatable)->CreateObject();
    ASSERT_NE(pCreated, nullptr);
    EXPECT_EQ(pCreated->GetRuntimeClass(), RUNTIME_CLASS(CRuntimeTestCreatable));
    delete pCreated;
    // DECLARE_DYNAMIC gives type information but no way to create objects, so the result is null
    // and no exception is thrown.
    EXPECT_EQ(RUNTIME_CLASS(CRuntimeTestDynamic)->CreateObject(), nullptr);
}

namespace {
// Counts the exceptions freed, to see which handler frees what.
int g_nDeleted = 0;
// Has to be created with new: the macros and Delete free the object, and the destructor records
// that in g_nDeleted.
class CCountedException : public CException
{
public:
    ~CCountedException() override { ++g_nDeleted; }
};
} // namespace

// The first half lets a handler finish, after which the macros free the exception. The second half
// passes it on from the handler, so it must stay alive until the outer catch deletes it.
TEST(ExceptionMacros, CatchFreesTheExceptionUnlessPassedOn)
{
    g_nDeleted = 0;
    bool bCaught = false;
    TRY
    {
        THROW(new CCountedException);
    }
    // Handlers are tried in order. CCountedException does not derive from CFileException, so this
    // one is passed over and AND_CATCH takes it.
    CATCH(CFileException, e)
    {
        ADD_FAILURE() << "wrong handler";
    }
    AND_CATCH(CException, e)
    {
        bCaught = true;
    }
    END_CATCH
    EXPECT_TRUE(bCaught);
    EXPECT_EQ(g_nDeleted, 1);

    CException* pOuter = NULL;
    try {
        TRY
        {
            THROW(new CCountedException);
        }
        CATCH_ALL(e)
        {
            // Throws the same object again, so the macros must not free it on the way out: the
            // count stays at 1 until pOuter->Delete() raises it to 2.
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        // A plain C++ catch frees nothing, so the pointer remains valid after the block and the
        // test has to delete the object.
        pOuter = e;
    }
    ASSERT_NE(pOuter, nullptr);
    EXPECT_EQ(g_nDeleted, 1);
    pOuter->Delete();
    EXPECT_EQ(g_nDeleted, 2);
}

TEST(ExceptionMacros, ThrowHelpersAndMessages)
{
    struct Row
    {
        const char* name;
        // A lambda without captures converts to a plain function pointer, which lets each row
        // carry its own throwing call.
        void (*pfnThrow)();
        CRuntimeClass* pClass;
        const wchar_t* message;
    } rows[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException), L"Out of memory."},
        {"not supported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException),
         L"An unsupported operation was attempted."},
        {"invalid argument", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException),
         L"Encountered an improper argument."},
        {"file", [] { AfxThrowFileException(CFileException::fileNotFound, 2, L"a.txt"); },
         RUNTIME_CLASS(CFileException), L"a.txt was not found."},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::badSchema); },
         RUNTIME_CLASS(CArchiveException), L"an unnamed file contains an incorrect schema."},
        {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException), L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.pfnThrow();
            ADD_FAILURE() << "nothing thrown";
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(row.pClass));
            // The filler matters for the "user" row: its expected message is empty, so
            // GetErrorMessage must actually write an empty string to pass. The "archive" row gives
            // no file name, hence the words "an unnamed file" in its text.
            wchar_t szMessage[100] = L"unchanged";
            e->GetErrorMessage(szMessage, 100);
            EXPECT_STREQ(szMessage, row.message);
            e->Delete();
        }
    }
}
