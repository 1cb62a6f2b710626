#include "command/CardImport.h"

bool StartImport(const ImportRequest&) { return false; }
bool ImportRunning() { return false; }
void ContinueImport() {}
void ImportFileArrived() {}
void ImportCameraError(const wxString&) {}
void RequestImportStop() {}
void ImportConnectionLost() {}
wxString ImportProgressText(const ImportProgress&) { return wxString(); }
wxString ImportSummaryText(const ImportSummary&) { return wxString(); }
