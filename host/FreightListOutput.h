#pragma once
// Where the freight list's dot-matrix job goes. The installation setting QUILLORA_FRETES_IMPRESSORA (an
// environment variable) names the raw printer queue, which gets the job as printer codes. Without it the
// job is written to "Emissao_Fretes.txt" in the temporary folder and shown in the preview, from which the
// user prints it on a page printer or saves it elsewhere.
#include "platform/report/TextSinks.h"

#include <memory>

class QWidget;

std::shared_ptr<platform::report::TextJobSink> freightListOutput(QWidget* parent);
