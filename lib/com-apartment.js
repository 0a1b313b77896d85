'use strict';
// Opt-in for plain Node.js on Windows: puts the JavaScript thread into COM's
// multithreaded apartment, which the add-on needs and never sets up itself.
// Desktop runtimes that embed Node initialise COM on that thread already and
// do not need this. Returns what COM answered: 0 (S_OK), 1 (S_FALSE: already
// in that apartment), or a negative HRESULT such as RPC_E_CHANGED_MODE when
// the thread is in a single-threaded apartment. The simulated Windows
// answers the same for its own thread; elsewhere it does nothing and
// returns 0.
const binary = require('./binary');

function enterMultithreadedApartment() {
  if (binary.simulating()) return binary.simulatedControls().enterMultithreadedApartment();
  if (!binary.isSupported()) return 0;
  return binary.comApartment().enterMultithreadedApartment();
}

module.exports = { enterMultithreadedApartment };
