#include "core/encoder/HardwareEncoders.h"

#include <cmath>

namespace {

// No -hwaccel for QSV: its decoders need a session of their own, and phone clips (H.263,
// MPEG-4 part 2) are rarely decoded by it anyway; h264_qsv takes frames from memory.
const QString VaapiInput = QStringLiteral("-vaapi_device ") + RenderNodePath + QStringLiteral(" -hwaccel vaapi");
const QString VaapiUpload = QStringLiteral("format=nv12,hwupload");
const QString NvencInput = QStringLiteral("-hwaccel cuda");
// Without "-b:v 0" NVENC caps the constant quality at its default bitrate.
const QString NvencQuality = QStringLiteral("-cq %1 -b:v 0");

}   // namespace

const QList<THardwareEncoder> &HardwareEncoderTable()
{
    using D = THardwareDevice;
    static const QList<THardwareEncoder> table{
        {QStringLiteral("h264_vaapi"), QStringLiteral("libx264"), D::RenderNode, VaapiInput, VaapiUpload,
         QStringLiteral("-qp %1"), QString()},
        {QStringLiteral("hevc_vaapi"), QStringLiteral("libx265"), D::RenderNode, VaapiInput, VaapiUpload,
         QStringLiteral("-qp %1"), QString()},
        {QStringLiteral("h264_qsv"), QStringLiteral("libx264"), D::RenderNode, QString(), QString(),
         QStringLiteral("-global_quality %1"), QStringLiteral("nv12")},
        {QStringLiteral("hevc_qsv"), QStringLiteral("libx265"), D::RenderNode, QString(), QString(),
         QStringLiteral("-global_quality %1"), QStringLiteral("nv12")},
        {QStringLiteral("h264_nvenc"), QStringLiteral("libx264"), D::NvidiaDriver, NvencInput, QString(), NvencQuality,
         QStringLiteral("yuv420p")},
        {QStringLiteral("hevc_nvenc"), QStringLiteral("libx265"), D::NvidiaDriver, NvencInput, QString(), NvencQuality,
         QStringLiteral("yuv420p")},
    };
    return table;
}

const THardwareEncoder *FindHardwareEncoder(const QString &name)
{
    for (const THardwareEncoder &e : HardwareEncoderTable()) {
        if (e.Name == name)
            return &e;
    }
    return nullptr;
}

QString HardwareQualityArgs(const THardwareEncoder &encoder, double crf)
{
    return encoder.QualityArgs.arg(qMax(1, int(std::lround(crf))));
}
