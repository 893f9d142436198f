#pragma once
// A test with short real clips made by FFmpeg in its own temporary folder; skipped without FFmpeg.
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testsupport {

class RealClipsTest : public ::testing::Test
{
protected:
    explicit RealClipsTest(std::initializer_list<const char *> names) : m_names(names) {}

    void SetUp() override
    {
        if (realFFmpeg().isEmpty())
            GTEST_SKIP() << "needs FFmpeg";
        ASSERT_TRUE(dir.isValid());
        for (const char *name : m_names) {
            clips << dir.filePath(QString::fromUtf8(name));
            ASSERT_TRUE(make3gpClip(clips.last(), 1));
        }
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QStringList clips;

private:
    QList<const char *> m_names;
};

}   // namespace testsupport
