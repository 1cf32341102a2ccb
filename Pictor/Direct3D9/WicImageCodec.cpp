// PNG files through the Windows Imaging Component.
#include <windows.h>

#include <objidl.h>
#include <wincodec.h>

#include <cstdio>
#include <cstring>

#include "Pictor/PictorImage.h"

namespace {

// COM on the calling thread for one operation. A thread already in COM (either apartment) is
// left as it is.
class ComScope {
public:
    ComScope() : mResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        // S_FALSE, given when the thread is already in a single-threaded apartment, counts as
        // success and must be balanced too. RPC_E_CHANGED_MODE, from a multithreaded thread, added
        // no reference, so uninitializing then would take away one that belongs to other code.
        if (SUCCEEDED(mResult))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT mResult;
};

// Releases a COM object at the end of the scope.
template <typename T>
class Held {
public:
    Held() = default;
    ~Held() {
        if (mObject != nullptr)
            mObject->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    // For calls that return an object through a pointer. The old pointer is overwritten without a
    // release, so a holder is to be filled only once.
    T** out() { return &mObject; }
    T* operator->() const { return mObject; }
    T* get() const { return mObject; }

private:
    T* mObject = nullptr;
};

// Needs a ComScope alive on the calling thread, for the creation and for as long as the factory is
// used.
HRESULT makeFactory(Held<IWICImagingFactory>* factory) {
    return CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                            reinterpret_cast<void**>(factory->out()));
}

// Encodes one frame of `width` x `height` pixels of `format` (`pixels`, rows `stride` bytes
// apart) as PNG into `stream`.
HRESULT encodePng(IWICImagingFactory* factory, IStream* stream, UINT width, UINT height, REFWICPixelFormatGUID format,
                  UINT stride, BYTE* pixels) {
    Held<IWICBitmapEncoder> encoder;
    Held<IWICBitmapFrameEncode> frame;
    // Each step runs only if those before it succeeded, so the first failing code is the one
    // returned.
    HRESULT result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out());
    if (SUCCEEDED(result))
        result = encoder->Initialize(stream, WICBitmapEncoderNoCache);
    if (SUCCEEDED(result))
        result = encoder->CreateNewFrame(frame.out(), nullptr);
    if (SUCCEEDED(result))
        result = frame->Initialize(nullptr);
    if (SUCCEEDED(result))
        result = frame->SetSize(width, height);
    // SetPixelFormat takes its argument both ways: it writes back the format the encoder will
    // really use. The copy keeps `format` intact for the comparison.
    WICPixelFormatGUID written = format;
    if (SUCCEEDED(result))
        result = frame->SetPixelFormat(&written);
    // The PNG encoder writes both formats used here as they are; anything else would need a
    // conversion this codec does not make.
    if (SUCCEEDED(result) && !IsEqualGUID(written, format))
        result = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    if (SUCCEEDED(result))
        result = frame->WritePixels(height, stride, stride * height, pixels);
    // The frame has to be committed before the encoder, whose own commit completes the file in the
    // stream.
    if (SUCCEEDED(result))
        result = frame->Commit();
    if (SUCCEEDED(result))
        result = encoder->Commit();
    return result;
}

std::string describe(const char* what, HRESULT result) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s (WIC error 0x%08lx)", what, (unsigned long)result);
    return text;
}

}  // namespace

bool decodePngImage(const void* bytes, size_t size, PictorImage* out, std::string* error) {
    // Common exit for failures: `out` ends up empty even if its pixels were already sized, and
    // `error` may be null.
    auto fail = [&](const char* what, HRESULT result) {
        if (error != nullptr)
            *error = describe(what, result);
        *out = PictorImage();
        return false;
    };
    // Declared first so that it is destroyed last: the holders below release their objects before
    // COM is uninitialized.
    ComScope com;
    Held<IWICImagingFactory> factory;
    HRESULT result = makeFactory(&factory);
    if (FAILED(result))
        return fail("no imaging component", result);
    Held<IWICStream> stream;
    // The stream reads the caller's memory in place, without a copy, so `bytes` must stay valid
    // until this function returns.
    result = factory->CreateStream(stream.out());
    if (SUCCEEDED(result))
        result = stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), (DWORD)size);
    if (FAILED(result))
        return fail("no stream over the bytes", result);
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    result = factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.out());
    if (SUCCEEDED(result))
        result = decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand);
    if (SUCCEEDED(result))
        result = decoder->GetFrame(0, frame.out());
    if (FAILED(result))
        return fail("not a PNG file the decoder reads", result);
    Held<IWICBitmapSource> converted;
    UINT width = 0, height = 0;
    result = WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.get(), converted.out());
    if (SUCCEEDED(result))
        result = converted->GetSize(&width, &height);
    if (FAILED(result))
        return fail("no conversion to 32-bit pixels", result);
    // The buffer must be sized before the copy. A null rectangle means the whole picture: 100 x 50
    // gives rows of 400 bytes and a buffer of 20000.
    out->resize((int)width, (int)height);
    result = converted->CopyPixels(nullptr, width * 4, (UINT)out->pixels.size(), out->pixels.data());
    if (FAILED(result))
        return fail("the picture data cannot be read", result);
    return true;
}

bool encodePngImage(const PictorImage& image, std::vector<unsigned char>* out) {
    ComScope com;
    Held<IWICImagingFactory> factory;
    // Grows in memory as the encoder writes; the TRUE below makes it free its block with its last
    // release.
    Held<IStream> stream;
    HRESULT result = makeFactory(&factory);
    if (SUCCEEDED(result))
        result = CreateStreamOnHGlobal(nullptr, TRUE, stream.out());
    if (SUCCEEDED(result))
        result = encodePng(factory.get(), stream.get(), (UINT)image.width, (UINT)image.height,
                           GUID_WICPixelFormat32bppBGRA, (UINT)image.width * 4,
                           const_cast<BYTE*>(image.pixels.data()));
    // STATFLAG_NONAME leaves out the name, which would otherwise have to be freed here.
    STATSTG status = {};
    if (SUCCEEDED(result))
        result = stream->Stat(&status, STATFLAG_NONAME);
    // Writing left the position at the end, so without rewinding Read would find nothing.
    LARGE_INTEGER start = {};
    if (SUCCEEDED(result))
        result = stream->Seek(start, STREAM_SEEK_SET, nullptr);
    if (FAILED(result))
        return false;
    out->resize((size_t)status.cbSize.QuadPart);
    // A short read counts as failure, though `out` has been resized by then; earlier failures
    // leave it untouched.
    ULONG read = 0;
    return SUCCEEDED(stream->Read(out->data(), (ULONG)out->size(), &read)) && read == out->size();
}

bool savePngImage(const PictorImage& image, const char* path) {
    wchar_t widePath[MAX_PATH];
    // The length -1 converts the terminator too, so it must fit in MAX_PATH; a longer path gives 0
    // and is refused.
    if (path == nullptr || MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0)
        return false;
    // Opaque: red, green and blue only (the encoder's 24-bit order is blue, green, red).
    const UINT stride = ((UINT)image.width * 3 + 3) / 4 * 4;
    // The stride rounds rows up to 4 bytes: width 5 needs 15 and gets 16, the last byte staying
    // zero.
    std::vector<BYTE> rows((size_t)stride * (size_t)image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = image.row(y);
        BYTE* row = rows.data() + (size_t)y * stride;
        // Copies three of every four bytes, leaving out alpha.
        for (int x = 0; x < image.width; ++x)
            std::memcpy(row + (size_t)x * 3, in + (size_t)x * 4, 3);
    }
    ComScope com;
    Held<IWICImagingFactory> factory;
    Held<IWICStream> stream;
    HRESULT result = makeFactory(&factory);
    if (SUCCEEDED(result))
        result = factory->CreateStream(stream.out());
    if (SUCCEEDED(result))
        result = stream->InitializeFromFilename(widePath, GENERIC_WRITE);
    if (SUCCEEDED(result))
        result = encodePng(factory.get(), stream.get(), (UINT)image.width, (UINT)image.height,
                           GUID_WICPixelFormat24bppBGR, stride, rows.data());
    return SUCCEEDED(result);
}
