/*
 * Takes a kept look's picture out through an installed exporter, but only from the callback of the
 * grown-ups' gate. Both the exporter and the picture are looked up after the gate is passed, not
 * when the export is asked for.
 */
#include "app/keepsakes/LookExport.h"

#include "app/GrownUps.h"
#include "app/keepsakes/LookStore.h"
#include "core/Log.h"

namespace shaadi::keepsakes {
namespace {

PictureExport gExport;

ExportResult exportNow(const std::string& id) {
    // Tested first, so without an exporter no picture is read.
    if (!gExport)
        return {kNoExportText, kNoExportText};
    const stage::Image picture = lookStore().picture(id);
    if (picture.empty())
        return {kNotExportedText, "the look's picture cannot be read"};
    ExportResult result = gExport(picture);
    if (result.exported())
        stage::log("lookbook: %s exported (%s)", id.c_str(), result.said.c_str());
    else
        stage::log("lookbook: %s not exported: %s", id.c_str(), result.error.c_str());
    return result;
}

} // namespace

void setPictureExport(PictureExport exporter) {
    gExport = std::move(exporter);
}

void exportLookForGrownUps(const std::string& id, std::function<void(const ExportResult&)> done) {
    // The id is captured by copy because the caller's string may be gone when the gate answers.
    askGrownUps(GrownUpsPurpose::TakeOut, [id, done] {
        const ExportResult result = exportNow(id);
        if (done)
            done(result);
    });
}

} // namespace shaadi::keepsakes
