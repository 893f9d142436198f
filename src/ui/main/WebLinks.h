/*
 * Fixed web addresses (project pages, social media, donations, the FFmpeg and MediaInfo sites) and
 * a maker name, held as inline constants so every file that includes them shares one definition.
 */
#pragma once
// Web addresses the program opens.
inline constexpr const char *QuickStartUrl = "https://tavrin.example.org/quick-start/";
inline constexpr const char *FacebookUrl = "https://www.facebook.com/tavrin.example";
inline constexpr const char *TwitterUrl = "https://twitter.com/tavrin_example";
inline constexpr const char *DonationUrl = "https://tavrin.example.org/donate/";
inline constexpr const char *FFmpegProjectUrl = "https://ffmpeg.org/";
inline constexpr const char *MediaInfoProjectUrl = "https://mediaarea.net/MediaInfo";
inline constexpr const char *MakerName = "Morvel";
