// The application's own tests, on the simulated centre: each starts afresh,
// and the runner ends by itself once they are done.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import * as centre from 'bramlith/simulated';
import { APP_ID, notifyMessage, startNotifications } from '../src/chat-notifications.js';
import type { ChatEvents } from '../src/chat-notifications.js';

interface Recorder extends ChatEvents {
  events: string[];
  next(): Promise<string>;
}

function recorder(): Recorder {
  const events: string[] = [];
  let wake: (() => void) | undefined;
  const push = (event: string): void => {
    events.push(event);
    wake?.();
  };
  return {
    events,
    reply: (conversation, text) => push(`reply ${conversation}: ${text}`),
    open: (conversation) => push(`open ${conversation}`),
    next: () => new Promise((resolve) => {
      const check = (): void => {
        const event = events.shift();
        if (event !== undefined) resolve(event);
        else wake = check;
      };
      check();
    }),
  };
}

// Each test leaves a fresh start behind: no callback holds the runner open.
afterEach(() => centre.reset());

test('a reply typed into the toast reaches the application', async () => {
  const chat = recorder();
  assert.equal(startNotifications(chat, undefined), 0);
  assert.equal(notifyMessage(chat, '17', 'Ada', 'Lunch?', undefined), 0);
  const [shown] = centre.shownToasts();
  assert.equal(shown?.applicationId, APP_ID);
  assert.match(shown?.xml ?? '', /hint-inputId="reply"/);

  assert.equal(centre.click('action=reply&conversation=17', { reply: 'On my way' }), 0);
  assert.equal(await chat.next(), 'reply 17: On my way');
});

test('a click on the toast itself opens its conversation', async () => {
  const chat = recorder();
  startNotifications(chat, undefined);
  notifyMessage(chat, '4', 'Grace', 'The build is green', 'C:\\chat\\grace.png');
  assert.equal(centre.click('action=open&conversation=4'), 0);
  assert.equal(await chat.next(), 'open 4');
});

test('a click while the application is closed starts it, and the click arrives', async () => {
  const chat = recorder();
  startNotifications(chat, 'C:\\chat\\main.js');
  centre.reset({ keepRegistry: true });  // the application has quit

  assert.equal(centre.click('action=reply&conversation=9', { reply: 'Yes' }), 1, 'held');
  const [start] = centre.starts();
  assert.match(start?.commandLine ?? '', /"C:\\chat\\main\.js" -ToastActivated -Embedding$/);

  const restarted = recorder();
  assert.equal(startNotifications(restarted, 'C:\\chat\\main.js'), 0);
  assert.equal(await restarted.next(), 'reply 9: Yes');
});

test('a toast that Windows fails to show is reported', () => {
  const chat = recorder();
  startNotifications(chat, undefined);
  centre.fail('Show', -2147024882);
  assert.equal(notifyMessage(chat, '1', 'Ada', 'Hi'), -2147024882);
  assert.deepEqual(centre.shownToasts(), []);
});
