/*
 * Keeps the callable functions in one vector sorted by name, so lookup, insertion and removal
 * share the same binary search and the same case-sensitive comparison. Registration builds a
 * category's functions through its factory and moves them in one at a time through Add. Iteration
 * hands out vector indexes as positions, so adding or removing a function between two GetNext
 * calls can make it skip or repeat entries.
 */
#include "toolkit/formula/VzFormulaFunctionSet.h"

#include <algorithm>
#include <cwchar>
#include <new>

namespace {

bool NameLess(const std::unique_ptr<CVzFormulaFunction>& pFunction, LPCTSTR pszName)
{
    return wcscmp(pFunction->GetName(), pszName) < 0;
}

} // namespace

CVzFormulaFunction* CVzFormulaFunctionSet::Lookup(LPCTSTR pszName) const
{
    if (!pszName)
        return nullptr;
    auto it = std::lower_bound(m_functions.begin(), m_functions.end(), pszName, NameLess);
    return it != m_functions.end() && wcscmp((*it)->GetName(), pszName) == 0 ? it->get() : nullptr;
}

bool CVzFormulaFunctionSet::Add(CVzFormulaFunction* pFunction, bool bStrict)
{
    if (!pFunction)
        return false;
    auto it = std::lower_bound(m_functions.begin(), m_functions.end(), pFunction->GetName(), NameLess);
    // lower_bound gives the first name that is not smaller, which may be a different name, so
    // equality is tested separately.
    if (it != m_functions.end() && wcscmp((*it)->GetName(), pFunction->GetName()) == 0)
        return !bStrict;
    m_functions.emplace(it, pFunction);
    return true;
}

bool CVzFormulaFunctionSet::Remove(LPCTSTR pszName)
{
    if (!pszName)
        return false;
    auto it = std::lower_bound(m_functions.begin(), m_functions.end(), pszName, NameLess);
    if (it == m_functions.end() || wcscmp((*it)->GetName(), pszName) != 0)
        return false;
    m_functions.erase(it);
    return true;
}

int CVzFormulaFunctionSet::GetCount(int nCategory) const
{
    if (nCategory == -1)
        return (int)m_functions.size();
    return (int)std::count_if(m_functions.begin(), m_functions.end(), [nCategory](const auto& pFunction) {
        return pFunction->GetCategory() == nCategory;
    });
}

CVzFormulaFunction* CVzFormulaFunctionSet::GetNext(INT_PTR& nPosition, int nCategory) const
{
    // A position is the index of the next entry to look at; -1 stands for the first, 0 for the end.
    if (nPosition == 0)
        return nullptr;
    const auto matches = [nCategory](const CVzFormulaFunction& function) {
        return nCategory == -1 || function.GetCategory() == nCategory;
    };
    size_t nIndex = nPosition < 0 ? 0 : (size_t)nPosition;
    while (nIndex < m_functions.size() && !matches(*m_functions[nIndex]))
        ++nIndex;
    if (nIndex >= m_functions.size()) {
        nPosition = 0;
        return nullptr;
    }
    CVzFormulaFunction* pFound = m_functions[nIndex].get();
    size_t nNext = nIndex + 1;
    while (nNext < m_functions.size() && !matches(*m_functions[nNext]))
        ++nNext;
    // The next index is at least 1, which leaves 0 free to mean the end. With categories 0, 1, 0
    // and a search for 0, position -1 returns entry 0 and becomes 2, then entry 2 is returned and
    // the position becomes 0.
    nPosition = nNext < m_functions.size() ? (INT_PTR)nNext : 0;
    return pFound;
}

bool CVzFormulaFunctionSet::RegisterCategory(int nCategory, bool bStrict)
{
    using Factory = std::vector<std::unique_ptr<CVzFormulaFunction>> (*)();
    // Indexed by FormulaCategory, so the order must follow that enum: 3 selects
    // CreateTextFunctions.
    static constexpr Factory kFactories[kCategoryCount] = {
        CreateLogicalFunctions,  CreateMathTrigFunctions,  CreateStatisticalFunctions, CreateTextFunctions,
        CreateDateTimeFunctions, CreateLookupRefFunctions, CreateInfoFunctions,
    };
    if (nCategory < 0 || nCategory >= kCategoryCount)
        return true;
    try {
        for (auto& pFunction : kFactories[nCategory]()) {
            // In strict mode a duplicate ends the registration, and the functions added before it
            // stay in the set.
            if (!Add(pFunction.get(), bStrict))
                return false;
            // Stored only when no function of the name was present; otherwise it is dropped here.
            if (Lookup(pFunction->GetName()) == pFunction.get())
                pFunction.release();
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CVzFormulaFunctionSet::RegisterAll(bool bStrict)
{
    for (int nCategory = 0; nCategory < kCategoryCount; ++nCategory) {
        if (!RegisterCategory(nCategory, bStrict))
            return false;
    }
    return true;
}

void CVzFormulaFunctionSet::ResetToDefaults()
{
    // Clearing first keeps the strict registration from meeting its own names again. Function
    // pointers obtained earlier dangle afterwards.
    RemoveAll();
    RegisterAll(true);
}
