#pragma once

// Announces the link-matching memory game (记忆连连看) to the menu; called once at start-up by registerAllModules().
void registerLinkMatchModule();
