#pragma once
// The hardware video encoders offered for MP4 and every command piece each one needs, in one
// table: what goes before the input (device, decoding help), the end of the video filter chain
// (upload to the device), the quality option, the pixel format, and the software encoder that
// stands in on a machine where it cannot run.
#include <QList>
#include <QString>

enum class THardwareDevice {
    RenderNode,     // a DRM render node (VA-API, and Intel QSV on Linux)
    NvidiaDriver,   // the NVIDIA kernel driver
};

struct THardwareEncoder {
    QString Name;       // FFmpeg's encoder name: "h264_vaapi"
    QString Software;   // the stand-in: "libx264"
    THardwareDevice Device;
    QString BeforeInput;   // global and input options, placed before "-i"
    QString FilterTail;    // appended to the video filter chain; empty: none
    QString QualityArgs;   // "%1" is the constant-quality value
    QString PixelFormat;   // for -pix_fmt; empty: the filter chain decides
};

// The render node VA-API and QSV use.
inline const QString RenderNodePath = QStringLiteral("/dev/dri/renderD128");

// The six entries in the order the MP4 codec list shows them.
const QList<THardwareEncoder> &HardwareEncoderTable();
// The entry of an encoder name; nullptr for a software encoder.
const THardwareEncoder *FindHardwareEncoder(const QString &name);

// The quality option for a constant-quality value (the MP4 page's CRF, 0..51): rounded, and at
// least 1 (0 means "not set" or is refused by these encoders).
QString HardwareQualityArgs(const THardwareEncoder &encoder, double crf);
