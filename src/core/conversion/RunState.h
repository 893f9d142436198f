#pragma once
// The state of a conversion run that the progress display and the front ends read.
#include "core/conversion/EncoderOutputFilter.h"
#include "core/conversion/EncoderProgressData.h"
#include "core/media/VideoFileInfo.h"

#include <QString>
#include <QStringList>

struct TRunState {
    bool Converting = false;          // a run (conversion or script) is in progress
    bool AbortRequested = false;      // the user asked to abort
    bool ForceAbort = false;          // the grace period has passed; the encoder is terminated
    bool AudioOnlyOutput = false;     // video dropped, audio kept: no frame-based progress
    bool TwoPass = false;             // the current file is encoded in two passes
    qint32 PassNo = 0;                // 1 or 2 during two-pass encoding
    qint32 RunFileCount = 0;          // checked rows at the start of the run
    qint32 RunFileNo = 0;             // 1-based ordinal of the checked row being processed
    TVideoFileInfo CurrentFileInfo;   // probe of the file being converted, as cut (CutFileInfo)
    TEncoderOutput EncoderOutput;     // the encoder pass's output, filtered, within a budget
    TEncoderProgress Progress;        // what the pass's lines told of its progress
    // What the last line did to the output.
    TOutputChange LastChange = TOutputChange::None;

    bool Aborted() const { return AbortRequested || ForceAbort; }
    // A run begins: nothing of the last one may show, however early this one ends.
    void NewRun()
    {
        AbortRequested = ForceAbort = AudioOnlyOutput = TwoPass = false;
        PassNo = RunFileCount = RunFileNo = 0;
        CurrentFileInfo = TVideoFileInfo();
        ClearEncoderOutput();
        Converting = true;
    }
    // A new encoder pass.
    void ClearEncoderOutput()
    {
        EncoderOutput.Clear();
        Progress = TEncoderProgress();
        LastChange = TOutputChange::None;
    }
};
