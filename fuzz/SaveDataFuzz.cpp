// Feeds arbitrary bytes to the reading side of the progress record: as text, as a save file found
// at start-up, and as a field value typed into the driver.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/SaveData.h"
#include "host/Platform.h"

namespace {

host::HeadlessPlatform platform;

void Check(bool condition) {
    if (!condition) std::abort();
}

// What ReadFrom takes survives a write and a read back unchanged.
void CheckRoundTrip(const SaveData& record) {
    SaveData again;
    Check(again.ReadFrom(record.Serialize()) && again == record);
}

// The file at start-up gives what ReadFrom gives, or a new record with the file set aside.
void CheckSaveFile(std::string_view bytes, bool isRecord, const SaveData& fromText) {
    const std::filesystem::path folder = platform.dataPath;
    std::ofstream(folder / "SaveData", std::ios::binary).write(bytes.data(), bytes.size());
    SaveData::Unload();
    Check(SaveData::Instance() == (isRecord ? fromText : SaveData()));
    Check(std::filesystem::exists(folder / "SaveData") == isRecord);
    Check(std::filesystem::exists(folder / "SaveData.corrupt.1") == !isRecord);
    std::filesystem::remove(folder / "SaveData.corrupt.1");
}

// A value set by name reads back in the file's notation, and that text sets the same value.
void CheckSetField(std::string_view bytes) {
    if (bytes.empty()) return;
    const auto names = SaveData::FieldNames();
    const std::string_view name = names[static_cast<unsigned char>(bytes[0]) % names.size()];
    SaveData record;
    if (!record.SetField(name, bytes.substr(1))) {
        Check(record == SaveData());
        return;
    }
    SaveData again;
    Check(again.SetField(name, *record.GetField(name)) && again == record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "savefuzz-XXXXXX").string();
    platform.dataPath = mkdtemp(pattern.data());
    host::Platform::SetCurrent(&platform);
    std::atexit([] { std::filesystem::remove_all(platform.dataPath); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SaveData record;
    const bool isRecord = record.ReadFrom(bytes);
    Check(isRecord || record == SaveData());
    if (isRecord) CheckRoundTrip(record);
    CheckSaveFile(bytes, isRecord, record);
    CheckSetField(bytes);
    return 0;
}
