// Removed once the module's rules are here.
