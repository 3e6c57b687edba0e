#include "medical/MedicalWindows.h"

#include "data/Dati.h"
#include "medical/PersParb.h"
#include "medical/PersParbDatumi.h"
#include "medical/PersParbNosac.h"
#include "medical/PersParbNosacVisi.h"

namespace risks {

namespace {

template<class Window, class Make>
Window &keptWindow(QWidget &owner, const char *name, Make make)
{
    auto *window = owner.findChild<Window *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    return window ? *window : *make();
}

} // namespace

TfmPersParb &fmPersParb(QWidget &owner)
{
    return keptWindow<TfmPersParb>(owner, "fmPersParb", [&] { return new TfmPersParb(*DM, &owner); });
}

TfmPersParbDatumi &fmPersParbDatumi(QWidget &owner)
{
    return keptWindow<TfmPersParbDatumi>(owner, "fmPersParbDatumi", [&] { return new TfmPersParbDatumi(&owner); });
}

TfmPersParbNosac &fmPersParbNosac(QWidget &owner)
{
    return keptWindow<TfmPersParbNosac>(owner, "fmPersParbNosac", [&] { return new TfmPersParbNosac(*DM, &owner); });
}

TfmPersParbNosacVisi &fmPersParbNosacVisi(QWidget &owner)
{
    return keptWindow<TfmPersParbNosacVisi>(owner, "fmPersParbNosacVisi",
                                            [&] { return new TfmPersParbNosacVisi(&owner); });
}

} // namespace risks
