// Archives: any object the framework can create (its arrays, lists and maps of objects, strings,
// numbers), and each collection read directly. Every object a load creates is tracked and deleted
// after the run, whether the load failed or not, since a failed load leaves them to nobody. Seeds:
// archives of each collection stored here.
#include "tools/fuzz/FuzzSeeds.h"

#include "framework/include/afx.h"
#include "framework/include/afxcoll.h"

#include <functional>

namespace {

std::vector<CObject*> g_created;

template <class T> CObject* PASCAL CreateTracked()
{
    T* object = new T;
    g_created.push_back(object);
    return object;
}

template <class T> void Track(CRuntimeClass* runtimeClass)
{
    runtimeClass->m_pfnCreateObject = &CreateTracked<T>;
}

void TrackCreations()
{
    static const bool tracked = [] {
        Track<CObArray>(RUNTIME_CLASS(CObArray));
        Track<CByteArray>(RUNTIME_CLASS(CByteArray));
        Track<CWordArray>(RUNTIME_CLASS(CWordArray));
        Track<CDWordArray>(RUNTIME_CLASS(CDWordArray));
        Track<CStringArray>(RUNTIME_CLASS(CStringArray));
        Track<CObList>(RUNTIME_CLASS(CObList));
        Track<CStringList>(RUNTIME_CLASS(CStringList));
        Track<CMapWordToOb>(RUNTIME_CLASS(CMapWordToOb));
        Track<CMapStringToOb>(RUNTIME_CLASS(CMapStringToOb));
        Track<CMapStringToString>(RUNTIME_CLASS(CMapStringToString));
        return true;
    }();
    (void)tracked;
}

void Load(const FuzzInput& input, const std::function<void(CArchive&)>& read)
{
    CMemFile file(const_cast<BYTE*>(input.data()), static_cast<UINT>(input.size()));
    try {
        CArchive archive(&file, CArchive::load);
        read(archive);
    } catch (CArchiveException* caught) {
        caught->Delete();
    }
}

void RunArchive(const FuzzInput& input)
{
    TrackCreations();
    Load(input, [](CArchive& archive) {
        CObject* object = nullptr;
        archive >> object;
    });
    for (CObject* object : g_created)
        delete object;
    g_created.clear();
    Load(input, [](CArchive& archive) { CStringArray().Serialize(archive); });
    Load(input, [](CArchive& archive) { CDWordArray().Serialize(archive); });
    Load(input, [](CArchive& archive) { CStringList().Serialize(archive); });
    Load(input, [](CArchive& archive) { CMapStringToString().Serialize(archive); });
}

std::vector<FuzzInput> ArchiveSeeds()
{
    CStringArray strings;
    strings.Add(L"first");
    strings.Add(CString(L'x', 300));
    CDWordArray numbers;
    numbers.Add(1);
    numbers.Add(0xFFFFFFFF);
    CStringList list;
    list.AddTail(L"item");
    CMapStringToString map;
    map[L"key"] = L"value";
    CObArray inner;
    inner.Add(&numbers);
    CObArray outer;
    outer.Add(&inner);
    outer.Add(&strings);
    outer.Add(&inner);
    CMapStringToOb objects;
    objects[L"list"] = &list;
    objects[L"map"] = &map;
    return {StoredArchive([&](CArchive& archive) { archive << &outer; }),
            StoredArchive([&](CArchive& archive) { archive << &objects; }),
            StoredArchive([&](CArchive& archive) { strings.Serialize(archive); }),
            StoredArchive([&](CArchive& archive) { numbers.Serialize(archive); }),
            StoredArchive([&](CArchive& archive) { list.Serialize(archive); }),
            StoredArchive([&](CArchive& archive) { map.Serialize(archive); })};
}

} // namespace

FuzzTarget ArchiveTarget()
{
    using namespace std::string_literals;
    // Object tags (new class, class and object references), counts and string length escapes.
    return {"archive",
            RunArchive,
            ArchiveSeeds,
            {"\xFF\xFF\0\0\x08\0CObArray"s, "\x01\0\x01\x80"s, "\x01\x80"s, "\x02\0"s, "\xFF\x7F"s,
             "\xFF\xFF\xFF\xFF\xFF\xFF"s, "\xFF\xFE\xFF"s, "\xFF\xFF\xFF"s, "\0\0"s}};
}
