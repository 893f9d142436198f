/*
 * Builds a row's settings: its Own settings or the batch's, then the batch's cut and turn with
 * each field the row sets laid over them.
 */
#include "core/encoder/RowSettings.h"

TEncoderSettings RowEncoderSettings(const TEncoderSettings &batch, const TRowSettings *row)
{
    if (!row)
        return batch;
    TEncoderSettings s = row->Own.value_or(batch);
    s.Edits = batch.Edits;
    if (row->Edits.Start)
        s.Edits.Start = row->Edits.Start;
    if (row->Edits.End)
        s.Edits.End = row->Edits.End;
    if (row->Edits.Rotate != 0)
        s.Edits.Rotate = row->Edits.Rotate;
    return s;
}
