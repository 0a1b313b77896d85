/**
 * Puts the JavaScript thread of plain Node.js on Windows into COM's
 * multithreaded apartment, before `registerForNotifications` is called.
 * Without it, registration fails with -2147221008 (0x800401F0) and no click
 * could arrive. Desktop runtimes that embed Node set up COM themselves and
 * do not need it. Returns what COM answered: 0 (S_OK), 1 (S_FALSE: already
 * in that apartment) or a negative HRESULT; on the simulated Windows, what
 * it answers for its simulated thread; 0 elsewhere away from Windows.
 */
export function enterMultithreadedApartment(): number;
