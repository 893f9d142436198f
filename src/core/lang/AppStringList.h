/*
 * Lists each group's texts as X-macro tables, one macro for each window: the main window, error
 * log, file properties, options, progress, about and tools info. A user defines X(Key, Text) and
 * expands a table, so fields, English defaults and lookups all come from one list in the same
 * order. Adding, removing or moving an entry therefore changes every expansion together. Keys such
 * as Caption and actClose occur in several tables, so two tables cannot be expanded into one scope
 * as plain names. Texts split over several literals, such as FFmpegNotExists, are joined into one
 * string by adjacent-literal concatenation inside the macro argument.
 */
#pragma once
// Every user-visible text: X(Key, "English text") per group, in field order.
// The English texts are the built-in language. In message templates the two characters \n and \t
// and "%s" stay as written: they are expanded where the text is used (FormatMessageText).

#define TAVRIN_STRINGS_MAIN(X)                                                                                         \
    X(Auto, "Auto")                                                                                                    \
    X(AverageShort, "AVG")                                                                                             \
    X(gbInterlacing, "Deinterlacing")                                                                                  \
    X(cbInterlacing_Deinterlace, "Deinterlace")                                                                        \
    X(cbInterlacing_KeepOriginal, "Keep original")                                                                     \
    X(actShowCmdLine, "Show / hide FFmpeg command-line parameters...")                                                 \
    X(cbProfile_TheLastSessionSettings, "The last session settings")                                                   \
    X(cbProfile_DefaultSettings, "Encoder default settings")                                                           \
    X(cbProfile_Edited, "%s (changed)")                                                                                \
    X(lblProfile, "Profile:")                                                                                          \
    X(actLoadSelectedProfile, "<-- Load")                                                                              \
    X(mnuView, "View")                                                                                                 \
    X(dlgSaveProfile_Filter, "Ini files (*.INI)")                                                                      \
    X(dlgOpenProfile_Filter, "Ini files (*.INI)")                                                                      \
    X(dlgSaveFileList_Filter, "File list (*.LST)")                                                                     \
    X(dlgOpenFileList_Filter, "File list (*.LST)")                                                                     \
    X(dlgSaveBAT_Filter, "Batch files (*.BAT)")                                                                        \
    X(dlgOpen_Filter1, "3GP video files (*.3GP, *.3G2, *.3GPP, *.3GP2)")                                               \
    X(dlgOpen_Filter2, "All supported files")                                                                          \
    X(Custom, "Custom")                                                                                                \
    X(mnuFile, "File")                                                                                                 \
    X(mnuFileList, "File list")                                                                                        \
    X(mnuEncoder, "Encoder")                                                                                           \
    X(mnuHelp, "Help")                                                                                                 \
    X(lvColumn_No, "No")                                                                                               \
    X(lvColumn_File, "File")                                                                                           \
    X(lvColumn_Directory, "Directory")                                                                                 \
    X(lvColumn_Size, "Size")                                                                                           \
    X(lvColumn_Status, "Status")                                                                                       \
    X(lvColumn_Duration, "Duration")                                                                                   \
    X(lvColumn_Icon, "Icon")                                                                                           \
    X(lvColumn_Audio, "Audio")                                                                                         \
    X(lvColumn_AudioCodec, "Audio codec")                                                                              \
    X(lvColumn_AudioCodecID, "Audio codec ID")                                                                         \
    X(lvColumn_AudioProfile, "Audio profile")                                                                          \
    X(lvColumn_AudioBitrate, "Audio bitrate")                                                                          \
    X(lvColumn_AudioChannels, "Channels")                                                                              \
    X(lvColumn_AudioSampling, "Sampling")                                                                              \
    X(lvColumn_AudioStreamSize, "Audio stream size")                                                                   \
    X(lvColumn_Video, "Video")                                                                                         \
    X(lvColumn_VideoCodec, "Video codec")                                                                              \
    X(lvColumn_VideoCodecID, "Video codec ID")                                                                         \
    X(lvColumn_VideoProfile, "Video profile")                                                                          \
    X(lvColumn_VideoBitrate, "Video bitrate")                                                                          \
    X(lvColumn_VideoWidth, "Width")                                                                                    \
    X(lvColumn_VideoHeight, "Height")                                                                                  \
    X(lvColumn_VideoResolution, "Resolution")                                                                          \
    X(lvColumn_VideoDisplayAspect, "Display aspect")                                                                   \
    X(lvColumn_VideoFPS, "Frames/sec.")                                                                                \
    X(lvColumn_VideoScanType, "Scan type")                                                                             \
    X(lvColumn_VideoBpp, "Bits/pixel")                                                                                 \
    X(lvColumn_VideoStreamSize, "Video stream size")                                                                   \
    X(actConvert, "Convert checked files")                                                                             \
    X(actExit, "Exit")                                                                                                 \
    X(actLoadProfile, "Load encoder settings...")                                                                      \
    X(actSaveProfile, "Save encoder settings...")                                                                      \
    X(actAddFiles, "Add files to list...")                                                                             \
    X(actAddFolder, "Add files from folder...")                                                                        \
    X(actRemoveChecked, "Remove checked files from list")                                                              \
    X(actMinimizeToTray, "Minimize to system tray")                                                                    \
    X(actShowMainWindow, "Show main window")                                                                           \
    X(actLoadFileList, "Load file list...")                                                                            \
    X(actSaveFileList, "Save file list...")                                                                            \
    X(actCheckAll, "Check all")                                                                                        \
    X(actUncheckAll, "Uncheck all files")                                                                              \
    X(actUncheckSelected, "Uncheck selected files")                                                                    \
    X(actInvertSelection, "Invert selection")                                                                          \
    X(actCheckSelected, "Check selected files")                                                                        \
    X(actGoToHomePage, "Home page")                                                                                    \
    X(actAbout, "About...")                                                                                            \
    X(actShowOptions, "Options...")                                                                                    \
    X(actStayOnTop, "Stay on top")                                                                                     \
    X(actBrowseOutDir, "Browse...")                                                                                    \
    X(actExploreOutDir, "Explore...")                                                                                  \
    X(actSaveBAT, "Save script...")                                                                                    \
    X(actSetDefaultEncoderSettings, "Default encoder settings")                                                        \
    X(actShowHideFormErrors, "Show / hide error log")                                                                  \
    X(actShowHideFileInfo, "Show / hide video file properties")                                                        \
    X(actClearFileList, "Clear file list")                                                                             \
    X(actShowHideBottomPanel, "Show / hide bottom panel")                                                              \
    X(actShowProgressWindow, "Show progress window")                                                                   \
    X(lblIfOutputExists, "If output file exists:")                                                                     \
    X(lblAfterConversion, "After conversion:")                                                                         \
    X(gbOutputDir, "Output directory")                                                                                 \
    X(rbOutDirIsInDir, "Output directory = Input directory")                                                           \
    X(cbAfterConversion_DoNothing, "Do nothing")                                                                       \
    X(cbAfterConversion_CloseApplication, "Close application")                                                         \
    X(cbAfterConversion_CloseWindows, "Close Windows")                                                                 \
    X(cbOutputExists_Rename, "Rename file")                                                                            \
    X(cbOutputExists_Overwrite, "Overwrite it")                                                                        \
    X(cbOutputExists_Skip, "Skip file")                                                                                \
    X(lblOutputFormatVideoSettings, "Output file format / Video settings")                                             \
    X(lblAudioSettings, "Audio settings")                                                                              \
    X(lblAdvancedSettings, "Advanced settings")                                                                        \
    X(gbAviVideoOptions, "Video options")                                                                              \
    X(lblAviVideoThreads, "Threads:")                                                                                  \
    X(lblAviVideoCodec, "Video codec:")                                                                                \
    X(chAviVideo2Pass, "2-pass encoding")                                                                              \
    X(chAviVideoDontCopy, "Do not copy video stream")                                                                  \
    X(lblAviVideoBitrate, "Bitrate:")                                                                                  \
    X(lblAviVideoFPS, "FPS:")                                                                                          \
    X(lblAviVideoAspect, "Aspect:")                                                                                    \
    X(gbMPEGSettings, "MPEG settings")                                                                                 \
    X(lblMpgVideo, "Video settings:")                                                                                  \
    X(lblMpegVersion, "MPEG version:")                                                                                 \
    X(chMpgVideo2Pass, "2-pass encoding")                                                                              \
    X(chMpgVideoDontCopy, "Do not copy video stream")                                                                  \
    X(lblMpgVideoBitrate, "Bitrate:")                                                                                  \
    X(lblMpgVideoFPS, "FPS:")                                                                                          \
    X(gbAudioOptions, "Audio settings")                                                                                \
    X(lblAudioCodec, "Audio codec:")                                                                                   \
    X(lblAudioSampling, "Sampling freq.:")                                                                             \
    X(lblAudioChannels, "Channels:")                                                                                   \
    X(chAudioDontCopy, "Do not copy audio stream")                                                                     \
    X(lblAudioBitrate, "Bitrate:")                                                                                     \
    X(gbResolution, "Resolution")                                                                                      \
    X(edResWidth, "Width:")                                                                                            \
    X(edResHeight, "Height:")                                                                                          \
    X(chVideoFourcc, "Force video tag")                                                                                \
    X(gbCropping, "Cropping")                                                                                          \
    X(edCropTop, "Top:")                                                                                               \
    X(edCropBottom, "Bottom:")                                                                                         \
    X(edCropLeft, "Left:")                                                                                             \
    X(edCropRight, "Right:")                                                                                           \
    X(btnAdd, "Add files")                                                                                             \
    X(btnAddFolder, "Add folder")                                                                                      \
    X(btnRemove, "Remove")                                                                                             \
    X(btnConvert, "Convert")                                                                                           \
    X(btnOptions, "Options")                                                                                           \
    X(btnHomePage, "Home page")                                                                                        \
    X(btnAbout, "About")                                                                                               \
    X(btnFileInfo, "File info")                                                                                        \
    X(btnStayOnTop, "")                                                                                                \
    X(cbAviVideoCodec_HuffYUV, "HuffYUV (lossless)")                                                                   \
    X(cbAviVideoCodec_Copy, "Copy original video stream")                                                              \
    X(cbAudioCodec_Copy, "Copy original audio stream")                                                                 \
    X(lblAudioVolume, "Volume:")                                                                                       \
    X(gbFFmpegParams, "Additional FFmpeg command-line parameters:")                                                    \
    X(actExploreDirectory, "Open directory \"%s\"")                                                                    \
    X(MpgUserSettings, "User settings")                                                                                \
    X(Error, "Error")                                                                                                  \
    X(Errors, "Errors")                                                                                                \
    X(Abort, "Abort")                                                                                                  \
    X(Aborted, "Aborted")                                                                                              \
    X(Close, "Close")                                                                                                  \
    X(CantCreateDirectory, "Couldn't create directory \"%s\" !")                                                       \
    X(Converting, "Converting")                                                                                        \
    X(Done, "Done")                                                                                                    \
    X(OK_Renamed, "OK - Renamed")                                                                                      \
    X(Skipped, "Skipped")                                                                                              \
    X(OK_Overwritten, "OK - Overwritten")                                                                              \
    X(OutputTooShort, "Output too short: %s s of %s s — partial file kept")                                            \
    X(Waiting, "Waiting")                                                                                              \
    X(RemoveRowsAsk, "Remove %s files from the list?")                                                                 \
    X(EmptyListHint, "Add files with the toolbar buttons or drop them here")                                           \
    X(AnalysisTimedOut, "FFmpeg did not finish analysing the file within %s seconds")                                  \
    X(PleaseWait, "Please wait...")                                                                                    \
    X(Ready, "Ready")                                                                                                  \
    X(Status_CannotRead, "Cannot read: %s")                                                                            \
    X(Status_NotAVideo, "Not a video")                                                                                 \
    X(Status_NotAVideoText, "Not a video (text file)")                                                                 \
    X(Status_Damaged, "Damaged: %s file with no readable stream")                                                      \
    X(OddItemsLeftOut, "Left out %s names that are neither files nor folders (pipes, devices, broken links).")         \
    X(ChannelsMono, "Mono")                                                                                            \
    X(ChannelsStereo, "Stereo")                                                                                        \
    X(btnInfo, "Info")                                                                                                 \
    X(btnFFmpegHelp, "INFO")                                                                                           \
    X(Status_Missing, "Missing")                                                                                       \
    X(VideoBitrateMustBeInteger, "Video bitrate: %s\\nBitrate must be an integer value!")                              \
    X(FPSMustBeFloat, "Video FPS: %s\\nFPS must be a float value!")                                                    \
    X(AudioBitrateMustBeInteger, "Audio bitrate: %s\\nBitrate must be an integer value!")                              \
    X(AudioSamplingMustBeInteger, "Audio sampling frequency: %s\\nFrequency must be an integer value!")                \
    X(CommandLineInfo, "FFmpeg command-line parameters")                                                               \
    X(FFmpegNotExists, "Could not find FFmpeg encoder!\\n\\nRemember to extract ALL files from the original ZIP "      \
                       "archive (%s). Especially tools directory and all EXE and DLL files.\\n\\nYou can download "    \
                       "the latest version of %s from tavrin.example.org.")                                            \
    X(gbAudioTrackNo, "Audio track to convert")                                                                        \
    X(FirstAudioTrack, "(first audio track)")                                                                          \
    X(AudioLanguageUndefined, "(undefined)")                                                                           \
    X(AudioLanguage, "Language:")                                                                                      \
    X(AudioChannels, "Channels:")                                                                                      \
    X(pnConversionSettings, "Conversion settings")                                                                     \
    X(actToolsInfo, "Tools info...")                                                                                   \
    X(gbMp4VideoOptions, "Video options")                                                                              \
    X(lblMp4VideoCodec, "Video codec:")                                                                                \
    X(lblMp4Preset, "Encoder preset:")                                                                                 \
    X(lblMp4VideoQuality, "Quality (CRF):")                                                                            \
    X(lblMp4VideoBitrate, "Bitrate:")                                                                                  \
    X(lblMp4VideoFPS, "FPS:")                                                                                          \
    X(chMp4VideoDontCopy, "Do not copy video stream")                                                                  \
    X(lblMp4Info, "Quality 0-51: lower is better; Auto uses the bitrate")                                              \
    X(VideoQualityMustBeNumber, "Video quality (CRF): %s\\nQuality must be a number from 0 to 51!")                    \
    X(Mp4AudioCodecNotSupported, "Audio codec: %s\\nAn MP4 file cannot hold this audio codec.\\nChoose Auto, AAC, "    \
                                 "MP3 or copying the audio stream.")                                                   \
    X(AspectMustBeRatio, "Aspect: %s\\nAspect must be a number or a ratio such as 16:9!")                              \
    X(FileNameNotUtf8, "The file name is not valid UTF-8. Rename the file to convert it.")                             \
    X(ScriptNameHasLineBreak,                                                                                          \
      "File name: %s\\nThis script cannot hold a name with a line break. Rename the file or save the script as .sh.")  \
    X(ScriptNameHasQuote, "File name: %s\\nA batch file cannot hold a name with a double quote. Rename the file or "   \
                          "save the script as .sh.")                                                                   \
    X(NoOutputWritten, "FFmpeg wrote no output")                                                                       \
    X(OutputIncomplete, "The output file is incomplete")                                                               \
    X(ReasonNoIndex, "Damaged: no index")                                                                              \
    X(ReasonDamaged, "Damaged or not a media file")                                                                    \
    X(ReasonNoEncoder, "This FFmpeg lacks the encoder")                                                                \
    X(ReasonEncoderRefused, "The encoder refused the settings")                                                        \
    X(ReasonNoStreams, "Nothing to convert: no usable stream")                                                         \
    X(ReasonBadOption, "FFmpeg refused an option")                                                                     \
    X(LeftoverRemoved, "Removed an unfinished file left by an interrupted run: %s")                                    \
    X(AbortRunToQuit, "A conversion is running. Abort it and quit?")                                                   \
    X(SubtitleNotCarried, "subtitle not carried: %s")                                                                  \
    X(FFmpegNotExists_Linux, "Could not find FFmpeg encoder!\\n\\nInstall the ffmpeg package of your system, or give " \
                             "its path as ffmpeg= in section [MAIN] of the settings file %s.")                         \
    X(MediaInfoUnusable, "The MediaInfo library %s cannot be used: %s. Files are analysed without it.")                \
    X(MediaInfoUnusable_Linux, "The MediaInfo library %s cannot be used: %s. Files are analysed without it; install "  \
                               "the libmediainfo0v5 package for the full analysis.")                                   \
    X(CantOpenFile, "Cannot open file \"%s\"")                                                                         \
    X(CantCreateFile, "Cannot create file \"%s\"")                                                                     \
    X(CantWriteFile, "Cannot write file \"%s\"")                                                                       \
    X(CantWrite, "Cannot write \"%s\"")                                                                                \
    X(CantRead, "Cannot read \"%s\"")                                                                                  \
    X(NotRegularFile, "Not a regular file (%s)")                                                                       \
    X(ItemsSkippedNotRegular, "Items skipped (not regular files): %s")                                                 \
    X(SettingsNotKept, "Settings, the last session and saved profiles will not be kept.")                              \
    X(SessionSettingsLost, "The settings of this session are lost.")                                                   \
    X(PowerOffRefused, "The computer could not be switched off: the system refused.")                                  \
    X(dlgSaveSH_Filter, "Shell scripts (*.sh)")                                                                        \
    X(actUseProfileForRows, "Use profile for selected rows")                                                           \
    X(actUseSettingsForRows, "Use current settings for selected rows")                                                 \
    X(actUseBatchSettingsForRows, "Use the batch's settings for selected rows")                                        \
    X(RowOwnSettings, "Own settings")                                                                                  \
    X(chMp4CopyWhenFits, "Copy when the input fits")                                                                   \
    X(chMp4CopyWhenFits_Hint, "H.264/H.265 video and AAC audio that need no change go into the MP4 as they are: "      \
                              "nothing lost, many times faster.")                                                      \
    X(chAudioLoudness, "Even out loudness (EBU R128)")                                                                 \
    X(chAudioLoudness_Hint, "Brings every file to the same loudness, -16 LUFS as phones play it (FFmpeg loudnorm).")   \
    X(VideoCopied, "video copied")                                                                                     \
    X(CutEndNotAfterStart, "The cut ends at %s, not after its start at %s")                                            \
    X(CutStartPastEnd, "The cut starts at %s, past the end of the clip (%s)")                                          \
    X(actTrim, "Trim...")                                                                                              \
    X(Trim_Caption, "Trim")                                                                                            \
    X(Trim_Start, "Start:")                                                                                            \
    X(Trim_End, "End:")                                                                                                \
    X(Trim_Clear, "Clear")                                                                                             \
    X(Trim_ClipLength, "Clip length: %s")                                                                              \
    X(Trim_OutputLength, "Output length: %s")                                                                          \
    X(Trim_Note, "Times as mm:ss.f or seconds; empty: from the start, to the end. The cut is exact when the video is " \
                 "encoded; when the video stream is copied, it starts at the key frame at or before the start.")       \
    X(Trim_BadTime, "Type the time as mm:ss.f or in seconds")                                                          \
    X(Trim_TakingPicture, "Taking the picture...")                                                                     \
    X(Trim_CutHint, "Cut: %s to %s")                                                                                   \
    X(actRotate90, "Rotate 90°")                                                                                       \
    X(actRotate180, "Rotate 180°")                                                                                     \
    X(actRotate270, "Rotate 270°")

// Texts of the error log window: its caption, close, save and clear actions, the save dialog
// filter, and the labels that head each logged entry (number, date and time, input and output
// file). The "\\n" pairs in the main table's messages are one backslash and one n in the string,
// not a newline, so FormatMessageText must still expand them. For example,
// VideoBitrateMustBeInteger stays on one line until it is expanded.
#define TAVRIN_STRINGS_ERRORS(X)                                                                                       \
    X(Caption, "Errors")                                                                                               \
    X(actClose, "Close")                                                                                               \
    X(actSaveLog, "Save log...")                                                                                       \
    X(actClearLog, "Clear log")                                                                                        \
    X(dlgSaveLogFilter, "Log file")                                                                                    \
    X(EntryNumber, "Error #")                                                                                          \
    X(EntryDateTime, "Date & Time:")                                                                                   \
    X(EntryInputFile, "Input file:")                                                                                   \
    X(EntryOutputFile, "Output file:")

// Texts of the video file properties window and of the text report it saves or copies. Report_Info
// takes one value through %s, and Rotated takes the angle before its degree sign.
// Report_FirstVideoStream and Report_VideoStream are both present, so a report can head the first
// stream apart from the ones after it. Rotated, like OutputTooShort, HwChecking and the actRotate
// entries, holds characters outside ASCII, so the bytes of those literals depend on the source
// file's encoding.
#define TAVRIN_STRINGS_FILEINFO(X)                                                                                     \
    X(Caption, "Video file properties")                                                                                \
    X(lblDataStreams, "Data streams:")                                                                                 \
    X(ColumnTitle_Stream, "Stream")                                                                                    \
    X(ColumnTitle_Details, "Details")                                                                                  \
    X(gbGeneralInfo, "General info")                                                                                   \
    X(lblFileSize, "File size:")                                                                                       \
    X(lblDuration, "Duration:")                                                                                        \
    X(lblFileName, "File name:")                                                                                       \
    X(lblDirectory, "Directory:")                                                                                      \
    X(lblOverallBitrate, "Overall bitrate:")                                                                           \
    X(lblFormat, "Format:")                                                                                            \
    X(lblNumberOfDataStreams, "Number of all data streams:")                                                           \
    X(lblNumberOfVideoStreams, "Number of video streams:")                                                             \
    X(lblNumberOfAudioStreams, "Number of audio streams:")                                                             \
    X(lblEncodedApplication, "Encoded application:")                                                                   \
    X(gbVideoStream, "Video stream")                                                                                   \
    X(lblVideoCodec, "Video codec:")                                                                                   \
    X(lblVideoProfile, "Profile:")                                                                                     \
    X(lblVideoBitrate, "Bitrate:")                                                                                     \
    X(lblResolution, "Resolution:")                                                                                    \
    X(lblDisplayAspectRatio, "Display aspect:")                                                                        \
    X(lblFPS, "Frames / second:")                                                                                      \
    X(lblScanType, "Scan type:")                                                                                       \
    X(lblPixelFormat, "Pixel format:")                                                                                 \
    X(lblBitsPerPixel, "Bits per pixel:")                                                                              \
    X(lblVideoFrames, "Frames:")                                                                                       \
    X(lblVideoStreamSize, "Stream size:")                                                                              \
    X(lblVideoEncodedLibrary, "Encoded library:")                                                                      \
    X(lblVideoStreamIndex, "Stream index:")                                                                            \
    X(gbAudioStream, "Audio stream")                                                                                   \
    X(lblAudioCodec, "Audio codec:")                                                                                   \
    X(lblAudioProfile, "Profile:")                                                                                     \
    X(lblAudioBitrate, "Bitrate:")                                                                                     \
    X(lblChannels, "Channels:")                                                                                        \
    X(lblSamplingRate, "Sampling rate:")                                                                               \
    X(lblBitsPerSample, "Bits per sample:")                                                                            \
    X(lblAudioFrames, "Samples:")                                                                                      \
    X(lblVideoDelay, "Video delay:")                                                                                   \
    X(lblAudioLanguage, "Language:")                                                                                   \
    X(lblAudioStreamSize, "Stream size:")                                                                              \
    X(lblAudioEncodedLibrary, "Encoded library:")                                                                      \
    X(lblAudioStreamIndex, "Stream index:")                                                                            \
    X(actClose, "Close")                                                                                               \
    X(actSave, "Save...")                                                                                              \
    X(actCopy, "Copy to the Clipboard")                                                                                \
    X(btnCopy, "Copy")                                                                                                 \
    X(dlgSaveFilter, "Text files (*.TXT)")                                                                             \
    X(Report_Info, "%s - Video file information report")                                                               \
    X(Report_File, "File:")                                                                                            \
    X(Report_GeneralInfo, "GENERAL INFO")                                                                              \
    X(Report_FirstVideoStream, "FIRST VIDEO STREAM")                                                                   \
    X(Report_VideoStream, "VIDEO STREAM")                                                                              \
    X(Report_FirstAudioStream, "FIRST AUDIO STREAM")                                                                   \
    X(Report_AudioStream, "AUDIO STREAM")                                                                              \
    X(Report_DataStreams, "DATA STREAMS:")                                                                             \
    X(Report_DataStream, "DATA STREAM")                                                                                \
    X(ScanType_Interlaced, "interlaced")                                                                               \
    X(ScanType_Progressive, "progressive")                                                                             \
    X(lblNumberOfSubtitleStreams, "Number of subtitle streams:")                                                       \
    X(Rotated, "rotated %s°")

// Texts of the options window: shortcut placement, language, file list appearance and behaviour,
// the default video encoder, the three file analysis levels, and the choices for keeping dates,
// simultaneous conversions, clip pictures and folder structure.
#define TAVRIN_STRINGS_OPTIONS(X)                                                                                      \
    X(Caption, "Options")                                                                                              \
    X(gbShortcuts, "Shortcuts")                                                                                        \
    X(chShortcutDesktop, "On the Desktop")                                                                             \
    X(chShortcutStartMenu, "In the Start Menu")                                                                        \
    X(gbLanguage, "Language")                                                                                          \
    X(pnFileList, "File list")                                                                                         \
    X(lblFileListFontName, "Font name:")                                                                               \
    X(lblFileListFontSize, "Font size:")                                                                               \
    X(lblFileListRowHeight, "Row height:")                                                                             \
    X(chFileListAllowRowMoving, "Allow row moving")                                                                    \
    X(chFileListAllowColumnMoving, "Allow column moving")                                                              \
    X(chFileListGridLines, "Show grid lines")                                                                          \
    X(chFileListFooter, "Show table footer")                                                                           \
    X(chFileListRowIndicator, "Show row indicator")                                                                    \
    X(chFileListIconClickOpen, "Open file after click on the icon")                                                    \
    X(lblDefaultVideoCodec, "Default video encoder:")                                                                  \
    X(btnCreateShortcutOnDesktop, "Create shortcut on the Desktop")                                                    \
    X(lblFileAnalysis, "File analysis:")                                                                               \
    X(FileAnalysis_Full, "Full")                                                                                       \
    X(FileAnalysis_Quick, "Quick")                                                                                     \
    X(FileAnalysis_None, "None")                                                                                       \
    X(chKeepDates, "Keep original date and metadata")                                                                  \
    X(lblSimultaneousConversions, "Simultaneous conversions:")                                                         \
    X(chFileListShowThumbnails, "Show clip pictures")                                                                  \
    X(chKeepFolderStructure, "Keep folder structure")

// Texts of the conversion progress window. Several templates take more than one %s, and the values
// fill them in the order given. BatchFiles takes two numbers, as in "All files: 3 / 10 done".
// RunSummary takes three counts, in the order converted, skipped, failed, so its caller must pass
// them in that order.
#define TAVRIN_STRINGS_PROGRESS(X)                                                                                     \
    X(Caption, "Conversion")                                                                                           \
    X(lblEncoderOutput, "Encoder output:")                                                                             \
    X(lblStatus, "Status:")                                                                                            \
    X(lblInputFile, "Input file:")                                                                                     \
    X(lblOutputFile, "Output file:")                                                                                   \
    X(lblProgress, "Progress:")                                                                                        \
    X(btnAbort, "Abort")                                                                                               \
    X(chHideEncoderOutput, "Don't show encoder output")                                                                \
    X(ConvertingFile, "Converting file:")                                                                              \
    X(Conversion_Pass, "pass")                                                                                         \
    X(Conversion_Speed, "Speed:")                                                                                      \
    X(Conversion_FramesPerSecond, "frames/sec")                                                                        \
    X(Conversion_Frame, "Frame:")                                                                                      \
    X(Conversion_Complete, "Complete:")                                                                                \
    X(chCloseAfterConversion, "Close after conversion")                                                                \
    X(lblTimeLeft, "Time left:")                                                                                       \
    X(TimeLeft_File, "this file %s")                                                                                   \
    X(TimeLeft_Batch, "all files %s")                                                                                  \
    X(BatchFiles, "All files: %s / %s done")                                                                           \
    X(JobSpeed, "%s fps")                                                                                              \
    X(RunSummary, "Converted: %s, skipped: %s, failed: %s")                                                            \
    X(RunSummary_NotConverted, "not converted: %s")                                                                    \
    X(btnOpenOutputFolder, "Open output folder")                                                                       \
    X(btnShowErrors, "Show errors")                                                                                    \
    X(RunFinished, "Conversion finished")

// Texts of the about window: its caption and the donation label.
#define TAVRIN_STRINGS_ABOUT(X)                                                                                        \
    X(Caption, "About")                                                                                                \
    X(Donation, "DONATION")

// Texts of the tools info window, which reports hardware encoders. HwNotUsable, HwNotListed and
// HwNoRenderDevice each fill one %s. HwFallback fills three in order, as in "A instead of B:
// reason", so swapping its arguments would swap the encoder names shown.
#define TAVRIN_STRINGS_TOOLSINFO(X)                                                                                    \
    X(Caption, "Tools info")                                                                                           \
    X(actClose, "Close")                                                                                               \
    X(HwEncoders, "Hardware encoders")                                                                                 \
    X(HwUsable, "usable")                                                                                              \
    X(HwNotUsable, "not usable: %s")                                                                                   \
    X(HwChecking, "checking…")                                                                                         \
    X(HwNotListed, "FFmpeg has no %s")                                                                                 \
    X(HwNoRenderDevice, "no render device %s")                                                                         \
    X(HwNoNvidiaDriver, "no NVIDIA driver")                                                                            \
    X(HwTestFailed, "the test encode failed")                                                                          \
    X(HwFallback, "%s instead of %s: %s")
