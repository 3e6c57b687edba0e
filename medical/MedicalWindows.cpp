/*
 * Each accessor returns the single window of its kind, kept for the owner under its object name.
 * The planning and card windows also receive the data module DM; the other two do not.
 */
#include "medical/MedicalWindows.h"

#include "shell/KeptWindow.h"
#include "data/Dati.h"
#include "medical/PersParb.h"
#include "medical/PersParbDatumi.h"
#include "medical/PersParbNosac.h"
#include "medical/PersParbNosacVisi.h"

namespace risks {

TfmPersParb &fmPersParb(QWidget &owner)
{
    return keptWindow<TfmPersParb>(owner, QStringLiteral("fmPersParb"), *DM);
}

TfmPersParbDatumi &fmPersParbDatumi(QWidget &owner)
{
    return keptWindow<TfmPersParbDatumi>(owner, QStringLiteral("fmPersParbDatumi"));
}

TfmPersParbNosac &fmPersParbNosac(QWidget &owner)
{
    return keptWindow<TfmPersParbNosac>(owner, QStringLiteral("fmPersParbNosac"), *DM);
}

TfmPersParbNosacVisi &fmPersParbNosacVisi(QWidget &owner)
{
    return keptWindow<TfmPersParbNosacVisi>(owner, QStringLiteral("fmPersParbNosacVisi"));
}

} // namespace risks
