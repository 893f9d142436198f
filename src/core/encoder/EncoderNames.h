#pragma once
// The encoders an FFmpeg executable lists. A catalogue encoder it lacks is replaced by the
// nearest built-in one (libfdk_aac -> aac, libxvid -> mpeg4), so the command line names the
// encoder that really runs. When the listing cannot be had, the catalogue's names are used
// unchanged. A hardware encoder this machine cannot run (or not known to run yet) gives way to
// its software stand-in.
#include "core/encoder/HardwareState.h"

#include <QSet>
#include <QString>

class TEncoderNames
{
public:
    // Nothing known: every name resolves to itself.
    TEncoderNames() = default;
    // Parses the output of "ffmpeg -hide_banner -encoders"; a text without the listing
    // (no "------" line, or no encoder after it) gives the unknown state.
    static TEncoderNames FromListing(const QString &text);
    // The names as a listing gave them (empty names: unknown).
    static TEncoderNames FromNames(const QStringList &names);
    QStringList Names() const { return m_names.values(); }

    bool Known() const { return m_known; }
    bool Offers(const QString &encoder) const { return !m_known || m_names.contains(encoder); }
    // The encoder to put on the command line for a catalogue encoder.
    QString Resolve(const QString &catalogueEncoder) const;

    // What is known of the hardware encoders on this machine; not checked until set.
    void SetHardware(const THardwareStates &states) { m_hardware = states; }
    THardwareState Hardware(const QString &encoder) const { return m_hardware.value(encoder); }

private:
    bool m_known = false;
    QSet<QString> m_names;
    THardwareStates m_hardware;
};

// The encoders that executable lists, asked once per executable (path, size and time stamp)
// and kept on disk for later starts; unknown for an empty path, a program that cannot be run
// or gives no listing. No hardware state is set.
TEncoderNames ListedEncoders(const QString &ffmpegExe);
