// Rules of this module live here.
