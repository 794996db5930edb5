// The page as a screen reader reads it, through Chromium's accessibility tree: every step by a
// role and a name, never by a point on the screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chromiumForTests, phone, openGame, firstBeginnerQuestion, blanksOf } from './browser.mjs';

const shared = chromiumForTests();

// What a screen reader does when the player activates the element it stands on.
const activate = locator => locator.dispatchEvent('click');

const place = index => ({row: Math.floor(index / 9) + 1, column: index % 9 + 1});

test('a puzzle opened, played by the number keys and cleared through the accessibility tree', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone);
  try {
    const beginner = page.getByRole('button', {name: 'Beginner, 0 of 120 cleared'});
    // The rows read in the order they stand on the screen.
    const levels = await page.getByRole('list').first().getByRole('button').allTextContents();
    assert.deepEqual(levels.map(name => name.split(',')[0]), ['Beginner', 'Basic', 'Standard', 'Advanced', 'Expert']);

    // Hidden from sight and never over the game: the canvas takes every point of the screen.
    const box = await page.locator('#accessible-layer').boundingBox();
    assert.ok(box.width <= 1 && box.height <= 1, JSON.stringify(box));
    assert.equal(await page.evaluate(() => document.elementFromPoint(innerWidth / 2, innerHeight / 2).id), 'canvas');
    // Still lists are still: the layer does not keep the game awake.
    await page.waitForTimeout(1500);
    const frames = await page.evaluate(() => numberplace.frames);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => numberplace.frames), frames);

    await activate(beginner);
    // Moving the focus along the list, row by row, brings the rows beyond the screen within
    // reach, and back.
    const puzzleRow = number => page.getByRole('button', {name: `No. ${number}`, exact: true});
    for (let number = 1; number <= 14; ++number) await puzzleRow(number).focus();
    assert.equal(await puzzleRow(1).count(), 0);
    for (let number = 13; number >= 1; --number) await puzzleRow(number).focus();
    // Tab goes from row to row too.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'No. 2');
    await page.keyboard.press('Shift+Tab');
    await activate(page.getByRole('button', {name: 'No. 1', exact: true}));
    const board = page.getByRole('grid');
    await board.waitFor();
    const cells = board.getByRole('gridcell');
    assert.equal(await cells.count(), 81);
    assert.equal(await board.getByRole('row').count(), 9);

    const [puzzle] = firstBeginnerQuestion();
    const given = [...puzzle.question].findIndex(digit => digit !== '0');
    const {row, column} = place(given);
    assert.equal(await cells.nth(given).textContent(), `Row ${row}, column ${column}, ${puzzle.question[given]}, given`);
    const clock = page.getByRole('timer');
    assert.match(await clock.textContent(), /^\d\d:\d\d$/);

    // A memo digit, then every answer by a mass's name and a number key.
    const [first, ...others] = blanksOf(puzzle);
    const firstPlace = place(first);
    const firstName = `Row ${firstPlace.row}, column ${firstPlace.column}`;
    await activate(page.getByRole('gridcell', {name: `${firstName}, blank`}));
    await page.getByRole('gridcell', {name: `${firstName}, blank`, selected: true}).waitFor();
    const memo = page.getByRole('switch', {name: 'Memo mode'});
    await activate(memo);
    await page.getByRole('switch', {name: 'Memo mode', checked: true}).waitFor();
    await activate(page.getByRole('button', {name: '3', exact: true}));
    await page.getByRole('gridcell', {name: `${firstName}, memo 3`}).waitFor();
    await activate(memo);
    await page.getByRole('switch', {name: 'Memo mode', checked: false}).waitFor();

    // Enter on the question's Cancel answers Cancel alone: the game does not hear it as the
    // Enter that presses the question's first button.
    await activate(page.getByRole('button', {name: 'Back'}));
    await page.getByRole('dialog', {name: /^Go back to the puzzle list/}).getByRole('button', {name: 'Cancel'}).press('Enter');
    await page.getByRole('dialog').waitFor({state: 'detached'});
    await board.waitFor();

    const last = others.pop();
    for (const index of [first, ...others, last]) {
      const {row, column} = place(index);
      const mass = page.getByRole('gridcell', {name: new RegExp(`^Row ${row}, column ${column}, `)});
      await activate(mass);
      // Enter on a focused key, as a keyboard under a screen reader presses it.
      await page.getByRole('button', {name: puzzle.answer[index], exact: true}).press('Enter');
      // The last one clears the puzzle, and the dialog hides the board.
      if (index !== last) await page.getByRole('gridcell', {name: `Row ${row}, column ${column}, ${puzzle.answer[index]}`}).waitFor();
    }

    // The clear dialog, alone in reach, with its time and its buttons.
    const dialog = page.getByRole('dialog', {name: 'Complete!'});
    await dialog.waitFor();
    // The focus was on the key that cleared it; it goes into the dialog, so the reader says it.
    assert.ok(await dialog.evaluate(element => element.contains(document.activeElement)));
    const time = (await dialog.getByText(/^Time \d\d:\d\d$/).textContent()).slice('Time '.length);
    assert.equal(await page.getByRole('grid').count(), 0);
    await activate(dialog.getByRole('button', {name: 'OK'}));
    await page.getByRole('button', {name: `No. 1, cleared in ${time}`}).waitFor();
    assert.deepEqual(page.consoleLines.filter(line => line.startsWith('pageerror')), []);
  } finally {
    await context.close();
  }
});

test('a Japanese page names everything in Japanese', async () => {
  const {context, page} = await openGame(shared.browser, shared.served.url, phone, {language: 'ja'});
  try {
    await activate(page.getByRole('button', {name: '入門、0問クリア（全120問）'}));
    assert.equal(await page.locator('#accessible-layer').getAttribute('lang'), 'ja');
    await activate(page.getByRole('button', {name: 'No. 1', exact: true}));
    await page.getByRole('gridcell', {name: /^1行1列、/}).waitFor();
    await page.getByRole('switch', {name: 'メモ入力'}).waitFor();
    await activate(page.getByRole('button', {name: '戻る'}));
    await page.getByRole('dialog', {name: /^問題一覧に戻りますか/}).waitFor();
  } finally {
    await context.close();
  }
});
