// A chat application's toasts, as an application developer writes them on
// top of bramlith: a message with a reply box, and the click that opens a
// conversation, including the click that started the application.
import { once } from 'node:events';
import {
  activatorClsid, appLaunchedViaToast, isSupported, registerForNotifications, sendNotification,
} from 'bramlith';
import type { Toast, ToastActivation, UserInput } from 'bramlith';
import { enterMultithreadedApartment } from 'bramlith/com-apartment';
import { toastXml } from 'bramlith/toast-xml';

export const APP_ID = 'com.example.chat';

export interface ChatEvents {
  reply(conversation: string, text: string): void;
  open(conversation: string): void;
}

const conversationOf = (launchArguments: string): string =>
  new URLSearchParams(launchArguments).get('conversation') ?? '';

// Before registering: a click that started the application arrives then.
export function startNotifications(events: ChatEvents, script: string | undefined): number {
  if (!isSupported()) return -1;
  appLaunchedViaToast((launchArguments: string, userInput: UserInput) => {
    const text = userInput['reply'];
    if (text !== undefined) events.reply(conversationOf(launchArguments), text);
    else events.open(conversationOf(launchArguments));
  });
  enterMultithreadedApartment();  // plain Node.js: its main thread is in no COM apartment
  return registerForNotifications(APP_ID, 'Chat', 'C:\\chat\\icon.png', {
    activatorClsid: activatorClsid(APP_ID),
    launchArguments: script === undefined ? undefined : [script],
  });
}

export function notifyMessage(events: ChatEvents, conversation: string, from: string, text: string,
  avatar?: string): number {
  const open = `action=open&conversation=${conversation}`;
  const xml = toastXml({
    title: from,
    body: text,
    image: avatar,
    inputs: [{ id: 'reply', placeholder: 'Type a reply' }],
    buttons: [{ content: 'Send', arguments: `action=reply&conversation=${conversation}`, inputId: 'reply' }],
    launch: open,
  });
  return sendNotification(xml, open, () => events.open(conversation));
}

// A Toast is an EventEmitter: its next click, as node:events waits for it.
export async function nextClick(toast: Toast): Promise<ToastActivation> {
  const [click] = await once(toast, 'activated');
  return click as ToastActivation;
}
