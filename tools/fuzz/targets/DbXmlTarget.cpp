// The device database: the bytes read as a database file (plain or enciphered) and as a
// downloaded database, then the memory maps of the sample's products built from it. Seed: the
// sample database.
#include "tools/fuzz/FuzzSeeds.h"

#include "sensorlink/LinkError.h"
#include "sensorlink/SensorFunctions.h"
#include "sensorlink/ShowMessageBox.h"
#include "sensorlink/database/DeviceDb.h"
#include "sensorlink/database/DeviceMmDb.h"

#include "expr/include/expr/Exception.h"

namespace {

// Error boxes are answered at once instead of waiting for a user.
int AnswerBox(HWND, LPCWSTR, LPCWSTR, UINT)
{
    return IDOK;
}

void BuildMaps(const CDeviceDb& database)
{
    struct MapKey
    {
        int mapVersion, typeId;
        const wchar_t* productCode;
        bool allowMapOnly;
    };
    const MapKey keys[] = {
        {0x0a, 0x000101, L"QV210", false}, {0x0c, 0x000101, L"QV-LP4", false}, {0x0b, 0x000b01, L"", true}};
    for (const MapKey& key : keys) {
        try {
            CDeviceMmDb map(database, key.mapVersion, key.typeId, L"Quorvane AB", key.productCode,
                            key.allowMapOnly);
        } catch (const CLinkError&) {
        } catch (const Expr::Exception&) {
        }
    }
    try {
        CDeviceMmDb::CDeviceMmDbPartNo(database, 0x22, 58, L"Quorvane");
    } catch (const CLinkError&) {
    } catch (const Expr::Exception&) {
    }
}

void RunDbXml(const FuzzInput& input)
{
    static const bool prepared = [] {
        SetMessageBoxHandler(AnswerBox);
        InitExpressionFunctions();
        return true;
    }();
    (void)prepared;
    CDeviceDb database;
    database.InitDbCipher();
    CString dbVersion, programVersion, requiredVersion;
    database.ParseDownloadedDb(input.data(), input.size(), dbVersion, programVersion, requiredVersion);
    if (!database.ReadDeviceDbBytes(input))
        BuildMaps(database);
}

std::vector<FuzzInput> DbXmlSeeds()
{
    return {ReadFuzzFile(FuzzTree(L"ZEM8_SOURCE_DIR") / L"data" / L"zem8db.xml")};
}

} // namespace

FuzzTarget DbXmlTarget()
{
    return {"dbxml", RunDbXml, DbXmlSeeds,
            XmlDictionary({"<include name='map_0a'/>", "<data name='d' addr='0x0' type='u32'/>"})};
}
