'use strict';
// A Toast's own sound: a PCM WAV file, read and checked when the Toast is
// made, so that a bad file shows nothing. Windows plays no sound file for an
// application without package identity, so the Toast shows silent and the
// add-on plays this in the process once Windows has shown it.
const fs = require('node:fs');
const path = require('node:path');

const LARGEST_FILE = 1024 * 1024;  // PlaySound plays from a copy held in memory
const WHEN = ['banner', 'always'];
const SAMPLE_BITS = new Set([8, 16, 24, 32]);
const WAVE_FORMAT_PCM = 1;
const WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM, {00000001-0000-0010-8000-00AA00389B71}, as its bytes lie in the file.
const PCM_SUBFORMAT = Buffer.from('0100000000001000800000aa00389b71', 'hex');

const notPcmWav = (file, why) => new TypeError(`sound.file: ${file} is not a PCM WAV file: ${why}`);

// The chunks of a RIFF image after its header, as [id, start, size], up to
// the end of the image its header gives.
function* chunksOf(bytes, end) {
  let at = 12;
  while (at + 8 <= end) {
    const size = bytes.readUInt32LE(at + 4);
    yield [bytes.toString('latin1', at, at + 4), at + 8, size];
    at += 8 + size + (size & 1);  // each chunk padded to an even length
  }
}

// The bytes of a PCM WAV file: RIFF/WAVE, a format chunk of uncompressed
// samples (plain or extensible PCM) that agrees with itself, then its data.
function checkWav(bytes, file) {
  if (bytes.length < 12 || bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE') {
    throw notPcmWav(file, 'it does not start as RIFF/WAVE');
  }
  const end = 8 + bytes.readUInt32LE(4);
  if (end > bytes.length) throw notPcmWav(file, `its header says ${end} bytes and it has ${bytes.length}`);
  let formatRead = false;
  for (const [id, start, size] of chunksOf(bytes, end)) {
    if (start + size > end) throw notPcmWav(file, `its "${id}" chunk runs past the end`);
    if (id === 'fmt ' && !formatRead) {
      if (size < 16) throw notPcmWav(file, 'its format chunk is too short');
      const tag = bytes.readUInt16LE(start);
      const pcm = tag === WAVE_FORMAT_PCM || (tag === WAVE_FORMAT_EXTENSIBLE && size >= 40 &&
        bytes.subarray(start + 24, start + 40).equals(PCM_SUBFORMAT));
      if (!pcm) throw notPcmWav(file, `its samples are not PCM (format ${tag})`);
      const channels = bytes.readUInt16LE(start + 2);
      const rate = bytes.readUInt32LE(start + 4);
      const blockAlign = bytes.readUInt16LE(start + 12);
      const bits = bytes.readUInt16LE(start + 14);
      if (channels === 0 || rate === 0 || !SAMPLE_BITS.has(bits) || blockAlign !== channels * bits / 8) {
        throw notPcmWav(file, `its format (${channels} channels, ${rate} Hz, ${bits} bits, blocks of ${blockAlign}) ` +
          'is not one of PCM');
      }
      formatRead = true;
    } else if (id === 'data') {
      if (!formatRead) throw notPcmWav(file, 'its data comes before its format chunk');
      return;
    }
  }
  throw notPcmWav(file, formatRead ? 'it has no data chunk' : 'it has no format chunk');
}

// The `sound` option of a Toast, read: { wav, loop, always }, wav the file's bytes.
function readToastSound(sound) {
  if (typeof sound !== 'object' || sound === null || Array.isArray(sound)) {
    throw new TypeError('sound must be an object: { file, loop, when }');
  }
  const { file, loop = false, when = 'banner' } = sound;
  if (typeof file !== 'string' || !path.isAbsolute(file)) {
    throw new TypeError('sound.file must be the absolute path of a WAV file');
  }
  if (typeof loop !== 'boolean') throw new TypeError('sound.loop must be a boolean');
  if (!WHEN.includes(when)) throw new TypeError("sound.when must be 'banner' or 'always'");
  let wav;
  try {
    const size = fs.statSync(file).size;
    if (size > LARGEST_FILE) {
      throw new RangeError(`sound.file: ${file} is ${size} bytes; a Toast's sound is ${LARGEST_FILE} at most`);
    }
    wav = fs.readFileSync(file);
  } catch (error) {
    if (error instanceof RangeError) throw error;
    throw new TypeError(`sound.file: ${file} cannot be read (${error.code ?? error.message})`, { cause: error });
  }
  if (wav.length > LARGEST_FILE) throw new RangeError(`sound.file: ${file} grew past ${LARGEST_FILE} bytes`);
  checkWav(wav, file);
  return { wav, loop, always: when === 'always' };
}

module.exports = { readToastSound, LARGEST_FILE };
