// CArchive's object stream: class records, objects and back-references.
//
// Every class and object written or read takes the next index (0 is the null object). A tag WORD
// says what follows:
//   0x0000                 the null object
//   0xFFFF                 a new class: WORD schema, WORD name length, the narrow name; the object
//                          (when one is being written) follows with its Serialize data
//   0x8000 | index         a class seen before
//   index (below 0x7FFF)   an object seen before
//   0x7FFF, DWORD          a large index: 0x80000000 | index for a class, index for an object
#include "framework/include/afx.h"

#include <string.h>

namespace {
// The longest class name a record may carry, as the framework's loader accepts it.
const WORD kMaxClassNameLength = 63;
} // namespace

// ---------------------------------------------------------------------------------------------
// The class record.
void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLength = (WORD)strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << nLength;
    ar.Write(m_lpszClassName, nLength);
}

CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    if (pwSchemaNum == NULL)
        AfxThrowInvalidArgException();
    WORD wSchema = 0;
    WORD nLength = 0;
    ar >> wSchema >> nLength;
    *pwSchemaNum = wSchema;
    char szClassName[kMaxClassNameLength + 1];
    if (nLength > kMaxClassNameLength || ar.Read(szClassName, nLength) != nLength)
        return NULL;
    szClassName[nLength] = '\0';
    return FromName(szClassName);
}

// ---------------------------------------------------------------------------------------------
// The maps.
void CArchive::InitMaps()
{
    if (m_bMapsReady)
        return;
    if (IsStoring()) {
        m_storeMap.reserve(m_nHashSize);
        m_storeMap[NULL] = wNullTag;
    } else {
        m_loadArray.reserve(m_nGrowSize);
        m_loadArray.push_back({NULL, false});
    }
    m_nMapCount = 1;
    m_bMapsReady = true;
}

void CArchive::CheckCount() const
{
    if (m_nMapCount >= nMaxMapCount)
        ThrowArchive(CArchiveException::badIndex);
}

void CArchive::MapObject(const CObject* pOb)
{
    InitMaps();
    if (pOb == NULL)
        return;
    CheckCount();
    if (IsStoring())
        m_storeMap[pOb] = m_nMapCount++;
    else {
        m_loadArray.push_back({const_cast<CObject*>(pOb), false});
        ++m_nMapCount;
    }
}

void CArchive::SetStoreParams(UINT nHashSize, UINT nBlockSize)
{
    (void)nBlockSize;
    m_nHashSize = nHashSize;
}

void CArchive::SetLoadParams(UINT nGrowBy)
{
    m_nGrowSize = nGrowBy;
}

// ---------------------------------------------------------------------------------------------
// Writing.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (pClassRef == NULL)
        AfxThrowInvalidArgException();
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    InitMaps();
    auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        DWORD nClassIndex = found->second;
        if (nClassIndex < wBigObjectTag)
            *this << (WORD)(wClassTag | nClassIndex);
        else
            *this << wBigObjectTag << (DWORD)(dwBigClassTag | nClassIndex);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    CheckCount();
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    InitMaps();
    if (pOb == NULL) {
        *this << wNullTag;
        return;
    }
    auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        DWORD nObIndex = found->second;
        if (nObIndex < wBigObjectTag)
            *this << (WORD)nObIndex;
        else
            *this << wBigObjectTag << nObIndex;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// ---------------------------------------------------------------------------------------------
// Reading. Indexes are checked against what was read, and a class index must name a class and an
// object index an object, so a corrupt archive is refused instead of mistaking one for the other.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    if (pClassRefRequested != NULL && pClassRefRequested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    InitMaps();

    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        if (pObTag == NULL)
            ThrowArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == NULL)
            ThrowArchive(CArchiveException::badClass);
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                ThrowArchive(CArchiveException::badSchema);
            m_schemaMap[pClassRef] = nSchema;
        }
        CheckCount();
        m_loadArray.push_back({pClassRef, true});
        ++m_nMapCount;
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].bClass)
            ThrowArchive(CArchiveException::badIndex);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
        auto found = m_schemaMap.find(pClassRef);
        nSchema = found != m_schemaMap.end() ? found->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == NULL) {
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].bClass)
            ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }

    if (m_nObjectDepth >= nMaxObjectDepth)
        ThrowArchive(CArchiveException::badIndex);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    CheckCount();
    m_loadArray.push_back({pOb, false});
    ++m_nMapCount;
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nObjectDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        --m_nObjectDepth;
        throw;
    }
    --m_nObjectDepth;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}
