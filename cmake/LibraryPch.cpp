// Host of the libraries' precompiled header (KTV_LIBRARY_PCH_HEADERS); nothing links it.
