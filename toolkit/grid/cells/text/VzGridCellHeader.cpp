#include "toolkit/grid/cells/text/VzGridCellHeader.h"

IMPLEMENT_SERIAL(CVzGridCellHeader, CVzGridCellStringDM, VERSIONABLE_SCHEMA | 1)

namespace {

// Captions that do not fit end with an ellipsis.
constexpr DWORD kEndEllipsis = 0x8;

} // namespace

CVzGridCellHeader::CVzGridCellHeader(CVzGridDataProvider* pDataProvider) : CVzGridCellHeaderBase(pDataProvider)
{
    ModifyStyle(kEndEllipsis, 0);
}
