/*
 * Renders on the headless host, setting the global source name, language and alert first so that
 * DrawScreen starts from these values whatever ran before.
 */
#include "startup_screen.h"

#include "hosts/headless_host.h"
#include "kit/kit.h"
#include "machine/ega_video.h"
#include "model/editor_state.h"
#include "model/source_choice.h"
#include "screen/editor_screen.h"

Frame RenderStartupScreen() {
    UseHeadlessHost();
    SourceName = ToShortString("CURSOR");
    SourceLanguage = LanguagePascal;
    FileNameAlert = false;
    SetVideoMode(EgaVideoMode);
    MouseInit();
    DrawScreen();
    return HeadlessVisibleFrame();
}
