// Tells what Windows itself reads from a program file for Explorer: its version resource
// (the Details tab of the file's properties), the icon Explorer shows (the first icon
// group), each image of that icon as Windows decodes it, and the manifest. Prints one line
// per fact, in UTF-8:
//
//   translation LANG CODEPAGE        (hexadecimal, as in the resource)
//   fixed FILEVERSION PRODUCTVERSION (a.b.c.d)
//   string NAME=TEXT                 (from the block of the first translation)
//   icon_group NAME
//   icon SIZE decoded=WxH opaque=N   (N: pixels with any opacity)
//   manifest TEXT-ON-ONE-LINE
//
//   file_properties PROGRAM.exe
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Calls the conversion twice: first with no buffer, to learn the byte count, then to fill a string
// of that size. An empty string returns at once.
std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

void printVersionResource(const wchar_t* path)
{
    DWORD handle = 0;
    // A size of 0 means the file has no version resource, or it cannot be read.
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    if (size == 0) {
        std::printf("no version resource\n");
        return;
    }
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(path, 0, size, data.data()))
        return;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path "\\" yields the fixed-size version block.
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        // Each DWORD holds two 16-bit parts, high word first. For example, MS 0x00010002 and LS
        // 0x00030004 print as 1.2.3.4.
        const auto quad = [](DWORD high, DWORD low) {
            return std::to_string(HIWORD(high)) + '.' + std::to_string(LOWORD(high)) + '.' + std::to_string(HIWORD(low)) + '.' +
                   std::to_string(LOWORD(low));
        };
        std::printf("fixed %s %s\n", quad(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str(),
                    quad(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());
    }

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    // The Translation value is an array of language and code-page pairs; a length under 4 bytes
    // holds no pair.
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation)) {
        std::printf("no translation\n");
        return;
    }
    std::printf("translation %04x %04x\n", translations[0].language, translations[0].codePage);
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
                                L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t key[128];
        // The block name is the language, then the code page, each as four hex digits: language
        // 0x0409 and code page 0x04b0 give block 040904b0.
        swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language, translations[0].codePage, name);
        wchar_t* text = nullptr;
        // Strings the block lacks are skipped without a line.
        if (VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&text), &length) && text)
            std::printf("string %s=%s\n", utf8(name).c_str(), utf8(text).c_str());
    }
}

// Returning FALSE stops the enumeration after the first name, so only the first icon group is
// recorded. Integer IDs are written as "#N".
BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    auto* result = reinterpret_cast<std::wstring*>(found);
    *result = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
    return FALSE;
}

// Counts the pixels of an icon that are not wholly transparent, as Windows draws them.
int opaquePixels(HICON icon, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so pixel i lies in row i / width, counted from the
    // top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Drawn on white and on black: a pixel that differs, or is neither, is not transparent.
    std::vector<DWORD> onWhite(static_cast<size_t>(width * height));
    int count = 0;
    // White comes first, so onWhite is filled before the black pass reads it.
    for (const DWORD background : {0x00FFFFFFu, 0x00000000u}) {
        auto* pixels = static_cast<DWORD*>(bits);
        for (int i = 0; i < width * height; ++i)
            pixels[i] = background;
        DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
        // Makes sure GDI has finished drawing into the bits before they are read.
        GdiFlush();
        for (int i = 0; i < width * height; ++i) {
            // Masks off the top byte, so only the RGB channels are compared.
            const DWORD pixel = pixels[i] & 0x00FFFFFF;
            if (background != 0)
                onWhite[static_cast<size_t>(i)] = pixel;
            else if (pixel != 0 || onWhite[static_cast<size_t>(i)] != 0x00FFFFFF)
                ++count;
        }
    }
    // Puts the old bitmap back into the DC before the DIB section is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return count;
}

#pragma pack(push, 2)
// One entry of an icon group directory. Packing to 2 keeps id straight after bytes with no
// padding, making each entry 14 bytes.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

void printIcons(HMODULE module)
{
    std::wstring group;
    // 14 is RT_GROUP_ICON; group stays empty when the module has none.
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, firstName, reinterpret_cast<LONG_PTR>(&group));
    if (group.empty()) {
        std::printf("no icon group\n");
        return;
    }
    std::printf("icon_group %s\n", utf8(group).c_str());
    // Turns "#N" back into the integer ID that FindResourceW expects.
    const wchar_t* groupName = group[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(group.substr(1))) : group.c_str();
    HRSRC found = FindResourceW(module, groupName, MAKEINTRESOURCEW(14));
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    if (!directory)
        return;
    // The directory starts with three WORDs, the last of which is the count, at offset 4; the
    // entries follow at offset 6.
    const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(directory + 6);
    for (WORD i = 0; i < count; ++i) {
        // A width byte of 0 stands for 256.
        const int size = entries[i].width == 0 ? 256 : entries[i].width;
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entries[i].id), MAKEINTRESOURCEW(3) /* RT_ICON */);
        auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(module, image)));
        // Windows decodes the image at the entry's own size; 0x00030000 is the icon format version
        // that this function takes.
        HICON icon = bytes ? CreateIconFromResourceEx(bytes, SizeofResource(module, image), TRUE, 0x00030000, size, size, 0)
                           : nullptr;
        int width = 0;
        int height = 0;
        int opaque = 0;
        ICONINFO info{};
        if (icon && GetIconInfo(icon, &info)) {
            BITMAP bitmap{};
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
            width = bitmap.bmWidth;
            // An icon without a colour bitmap keeps both masks, stacked, in hbmMask, so its image
            // is half that bitmap's height.
            height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
            opaque = opaquePixels(icon, size, size);
            // GetIconInfo creates these bitmaps, and the caller must delete them.
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
        // A missing or undecodable image prints 0x0 and opaque 0.
        std::printf("icon %d decoded=%dx%d opaque=%d\n", size, width, height, opaque);
    }
}

void printManifest(HMODULE module)
{
    // Only the manifest with ID 1 is read; 24 is RT_MANIFEST.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    const auto* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (!text) {
        std::printf("no manifest\n");
        return;
    }
    // The resource is not null-terminated, so its length comes from SizeofResource.
    std::string line(text, SizeofResource(module, found));
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    std::printf("manifest %s\n", line.c_str());
}

}  // namespace

// wmain receives the path as UTF-16, so non-ASCII paths arrive intact.
int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: file_properties PROGRAM.exe\n");
        return 2;
    }
    // Reads the version by path, before the module is loaded.
    printVersionResource(argv[1]);
    // Maps the file for its resources only: none of its code runs, and it is never started.
    HMODULE module = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::printf("cannot load %s\n", utf8(argv[1]).c_str());
        return 1;
    }
    printIcons(module);
    printManifest(module);
    FreeLibrary(module);
    return 0;
}
